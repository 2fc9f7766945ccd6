#include "FriendGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(FriendGui)

FriendGui::FriendGui(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(getClassName());
	mCore = FriendCore::create(nullptr, true, 0);
	relay();
}

FriendGui::FriendGui(QSharedPointer<FriendCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
	// A view is about to show it: a lazy row follows its contact from now on.
	if (mCore) mCore->link();
	relay();
}

FriendGui::~FriendGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void FriendGui::relay() {
	if (mCore) connect(mCore.get(), &FriendCore::isStoredChanged, this, &FriendGui::isStoredChanged);
}

void FriendGui::createContact(const QString &) {
}
