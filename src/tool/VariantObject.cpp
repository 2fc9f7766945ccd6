#include "VariantObject.hpp"

#include <QJSEngine>

#include "tool/thread/DeleteLater.hpp"

#include "model/core/CoreModel.hpp"

DEFINE_ABSTRACT_OBJECT(VariantObject)

VariantObject::VariantObject(QString name, QVariant defaultValue) : mName(std::move(name)) {
	mCoreObject = QSharedPointer<SafeObject>(new SafeObject(std::move(defaultValue)), &::deleteLater);
	mModelObject = QSharedPointer<SafeObject>(new SafeObject(), &::deleteLater);
	auto coreModel = CoreModel::instance();
	Q_ASSERT(coreModel);
	if (coreModel) mModelObject->moveToThread(coreModel->thread());
	QJSEngine::setObjectOwnership(mCoreObject.get(), QJSEngine::CppOwnership);
	QJSEngine::setObjectOwnership(mModelObject.get(), QJSEngine::CppOwnership);
	mConnection = Connection::create(mCoreObject, mModelObject);

	// A value set on one side reaches the other, unless the lookup was dropped meanwhile: its ends may outlive
	// it for a while (deleted later), but no longer take values.
	auto live = [](SafeObject *side) { return !side->mDeleted.load(std::memory_order_acquire); };
	mConnection->relayToModel(&SafeObject::setValue, [live](SafeObject *model, const QVariant &value) {
		if (live(model)) model->onSetValue(value);
	});
	mConnection->relayToCore(&SafeObject::setValue, [live](SafeObject *core, const QVariant &value) {
		if (live(core)) core->onSetValue(value);
	});
	mConnection->relayToCore(&SafeObject::valueChanged, [live](SafeObject *core, const QVariant &value) {
		if (live(core)) emit core->valueChanged(value);
	});
	connect(mCoreObject.get(), &SafeObject::valueChanged, this, &VariantObject::valueChanged);
}

VariantObject::~VariantObject() {
	if (mCoreObject) mCoreObject->mDeleted.store(true, std::memory_order_release);
	if (mModelObject) mModelObject->mDeleted.store(true, std::memory_order_release);
	mConnection.reset();
	mModelObject.reset();
	mCoreObject.reset();
}

QVariant VariantObject::getValue() const {
	return mCoreObject ? mCoreObject->getValue() : QVariant();
}

void VariantObject::requestValue() {
	if (mCoreObject) emit mCoreObject->requestValue();
}

void VariantObject::setDefaultValue(const QVariant &value) {
	if (mCoreObject) mCoreObject->setDefaultValue(value);
}
