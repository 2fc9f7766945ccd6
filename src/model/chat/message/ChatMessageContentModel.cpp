#include "ChatMessageContentModel.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentModel)

ChatMessageContentModel::ChatMessageContentModel(const std::shared_ptr<kestrova::Content> &content) : mContent(content) {
}
