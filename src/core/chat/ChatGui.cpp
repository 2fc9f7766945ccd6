#include "ChatGui.hpp"

DEFINE_ABSTRACT_OBJECT(ChatGui)

ChatGui::ChatGui(QObject *parent) : QObject(parent) {
}
