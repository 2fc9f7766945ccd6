#pragma once

#include <QObject>
#include <kestrova/address.hh>
#include <kestrova/participant.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One participant of a conference or chat room on the SDK thread; its changes reach the views through the
// conference model.
class ParticipantModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ParticipantModel(const std::shared_ptr<kestrova::Participant> &participant, QObject *parent = nullptr);
	~ParticipantModel() override;

	// Null without a participant.
	std::shared_ptr<const kestrova::Address> getAddress() const;

private:
	std::shared_ptr<kestrova::Participant> mParticipant;
	DECLARE_ABSTRACT_OBJECT
};
