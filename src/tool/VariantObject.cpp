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

	// The handlers reach everything through what they captured, never through this object,
	// which may be in destruction on the UI thread while they run.
	QWeakPointer<Connection> connection = mConnection.toWeakRef();
	QWeakPointer<SafeObject> core = mCoreObject.toWeakRef();
	QWeakPointer<SafeObject> model = mModelObject.toWeakRef();
	auto alive = [](const QWeakPointer<SafeObject> &object) {
		auto strong = object.toStrongRef();
		return strong && !strong->mDeleted.load(std::memory_order_acquire);
	};

	mConnection->listenToCore(&SafeObject::setValue, [connection, model, alive](QVariant value) {
		auto c = connection.toStrongRef();
		if (!c || !alive(model)) return;
		c->postToModel([model, value, alive]() {
			if (alive(model)) model.toStrongRef()->onSetValue(value);
		});
	});
	mConnection->listenToModel(&SafeObject::setValue, [connection, core, alive](QVariant value) {
		auto c = connection.toStrongRef();
		if (!c || !alive(core)) return;
		c->postToCore([core, value, alive]() {
			if (alive(core)) core.toStrongRef()->onSetValue(value);
		});
	});
	mConnection->listenToModel(&SafeObject::valueChanged, [connection, core, alive](QVariant value) {
		auto c = connection.toStrongRef();
		if (!c || !alive(core)) return;
		c->postToCore([core, value, alive]() {
			if (alive(core)) emit core.toStrongRef()->valueChanged(value);
		});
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
