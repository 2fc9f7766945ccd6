#pragma once

#include <QObject>
#include <kestrova/call.hh>
#include <kestrova/conference.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One SDK call on the SDK thread: the requests the views make of it, and its state changes as the core
// reports them.
class CallModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit CallModel(const std::shared_ptr<kestrova::Call> &call);
	~CallModel() override;

	const std::shared_ptr<kestrova::Call> &getMonitor() const {
		return mCall;
	}
	// The conference the call belongs to, or null.
	std::shared_ptr<kestrova::Conference> getConference() const;
	std::shared_ptr<const kestrova::Address> getRemoteAddress() const;
	// The SDK answers without media choice: video stays as the core's policy sets it.
	void accept(bool withVideo);
	void decline();

signals:
	void stateChanged(kestrova::Call::State state);

private:
	std::shared_ptr<kestrova::Call> mCall;
	DECLARE_ABSTRACT_OBJECT
};
