#include "KeyboardShortcuts.hpp"

std::shared_ptr<KeyboardShortcuts> KeyboardShortcuts::create(QObject *window) {
	static std::shared_ptr<KeyboardShortcuts> instance(new KeyboardShortcuts(window));
	return instance;
}

KeyboardShortcuts::KeyboardShortcuts(QObject *window) : mWindow(window) {
}
