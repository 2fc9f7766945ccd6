#pragma once

#include <QObject>
#include <kestrova/content.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One content of a chat message on the SDK thread.
class ChatMessageContentModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit ChatMessageContentModel(const std::shared_ptr<kestrova::Content> &content);

	const std::shared_ptr<kestrova::Content> &getContent() const {
		return mContent;
	}

private:
	std::shared_ptr<kestrova::Content> mContent;
	DECLARE_ABSTRACT_OBJECT
};
