#include "SoundPlayerGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(SoundPlayerGui)

SoundPlayerGui::SoundPlayerGui(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(getClassName());
	Thread::handToViews(this);
	mCore = SoundPlayerCore::create();
	auto *core = mCore.get();
	connect(core, &SoundPlayerCore::sourceChanged, this, &SoundPlayerGui::sourceChanged);
	connect(core, &SoundPlayerCore::stopped, this, &SoundPlayerGui::stopped);
	connect(core, &SoundPlayerCore::positionChanged, this, &SoundPlayerGui::positionChanged);
	connect(core, &SoundPlayerCore::errorChanged, this, &SoundPlayerGui::errorChanged);
	connect(core, &SoundPlayerCore::eofReached, this, &SoundPlayerGui::eofReached);
}

SoundPlayerGui::~SoundPlayerGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCore.reset();
}

QString SoundPlayerGui::getSource() const {
	return mCore ? mCore->getSource() : QString();
}

void SoundPlayerGui::setSource(const QString &source) {
	if (mCore) mCore->setSource(source);
}
