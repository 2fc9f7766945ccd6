#pragma once

#include <QObject>
#include <memory>

// QObject base of Listener: carries the removal request to the model's own thread.
class ListenerPrivate : public QObject {
	Q_OBJECT
public:
	ListenerPrivate();
	virtual void onRemoveListener();

signals:
	void removeListener();
};

// Registers a model as the listener of the SDK object it wraps, while both are known.
// Must be used on the SDK thread: it calls the SDK.
template <class SdkClass, class SdkListener>
class Listener : public ListenerPrivate {
public:
	explicit Listener(std::shared_ptr<SdkClass> monitor = nullptr) {
		setObserved(std::move(monitor));
	}
	~Listener() override {
		setSelf(nullptr);
		setObserved(nullptr);
	}

	void setSelf(std::shared_ptr<SdkListener> self) {
		if (mMonitor && mSelf) mMonitor->removeListener(mSelf);
		mSelf = std::move(self);
		if (mMonitor && mSelf) mMonitor->addListener(mSelf);
	}

	void setObserved(std::shared_ptr<SdkClass> monitor) {
		if (mMonitor && mSelf) mMonitor->removeListener(mSelf);
		mMonitor = std::move(monitor);
		if (mMonitor && mSelf) mMonitor->addListener(mSelf);
	}

	void onRemoveListener() override {
		setSelf(nullptr);
	}

	const std::shared_ptr<SdkClass> &getMonitor() const {
		return mMonitor;
	}

protected:
	std::shared_ptr<SdkClass> mMonitor;
	std::shared_ptr<SdkListener> mSelf;
};
