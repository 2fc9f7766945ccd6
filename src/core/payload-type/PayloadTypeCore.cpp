#include "PayloadTypeCore.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeCore)

PayloadTypeCore::PayloadTypeCore(QObject *parent) : QObject(parent), mFamily(Family::Audio) {
}

PayloadTypeCore::PayloadTypeCore(Family family, const QString &mimeType, const QString &encoderDescription)
    : mFamily(family), mMimeType(mimeType), mEncoderDescription(encoderDescription) {
}
