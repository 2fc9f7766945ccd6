/*
 * Builds the list of codecs on the SDK thread and shows it as rows on the UI thread. The lUpdate
 * signal, or a remote configuration that succeeds, runs build() beside the core; its result
 * travels back to setCodecs(), which replaces the rows. build() is static and works from the model
 * alone, so the two threads share no list state.
 */
#include "PayloadTypeList.hpp"

#include <QJSEngine>
#include <algorithm>
#include <kestrova/core.hh>
#include <kestrova/payload_type.hh>

#include "DownloadablePayloadTypeCore.hpp"
#include "PayloadTypeCore.hpp"
#include "PayloadTypeGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeList)

QSharedPointer<PayloadTypeList> PayloadTypeList::create() {
	QSharedPointer<PayloadTypeList> list(new PayloadTypeList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	// Needs the shared pointer, which does not exist yet inside the constructor.
	list->setSelf(list);
	return list;
}

PayloadTypeList::PayloadTypeList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

PayloadTypeList::~PayloadTypeList() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mCoreModelConnection.reset();
}

void PayloadTypeList::setSelf(QSharedPointer<PayloadTypeList> me) {
	auto coreModel = CoreModel::instance();
	// Without a core model no bridge is made: the list stays empty and lUpdate reaches nobody.
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<PayloadTypeList, CoreModel>::create(me, coreModel);
	mCoreModelConnection->relayToModelAndBack(&PayloadTypeList::lUpdate, &PayloadTypeList::build,
	                                          &PayloadTypeList::setCodecs);
	// A remote configuration may have changed the codecs. The list may be going away on its own thread: only the
	// bridge, held weakly, is touched from here.
	QWeakPointer<SafeConnection<PayloadTypeList, CoreModel>> weak = mCoreModelConnection;
	mCoreModelConnection->listenToModel(
	    &CoreModel::configuringStatus,
	    [weak](const std::shared_ptr<kestrova::Core> &, kestrova::ConfiguringState status, const std::string &) {
		    Thread::checkSdkThread(QStringLiteral("[PayloadTypeList]: configuringStatus"));
		    if (status != kestrova::ConfiguringState::Successful) return;
		    if (auto connection = weak.toStrongRef())
			    connection->postToModelAndBack(&PayloadTypeList::build, &PayloadTypeList::setCodecs);
	    });
	// The first build is asked for only once the relay above is in place; emitted earlier, the
	// signal would be lost.
	emit lUpdate();
}

QList<QSharedPointer<PayloadTypeCore>> PayloadTypeList::build(CoreModel *model) {
	Thread::checkSdkThread(QStringLiteral("[PayloadTypeList]: build"));
	QList<QSharedPointer<PayloadTypeCore>> codecs;
	// A codec installed meanwhile is then among the core's own.
	ToolModel::loadDownloadedCodecs();
	auto core = model->getCore();
	// An empty result still goes to setCodecs().
	if (!core) return codecs;
	for (const auto &payloadType : core->getAudioPayloadTypes())
		codecs << PayloadTypeCore::create(PayloadTypeCore::Family::Audio, payloadType);
	// Kept in a variable because the downloadable codecs are compared with it below.
	const auto video = core->getVideoPayloadTypes();
	for (const auto &payloadType : video)
		codecs << PayloadTypeCore::create(PayloadTypeCore::Family::Video, payloadType);
	for (const auto &downloadable : Utils::getDownloadableVideoPayloadTypes()) {
		// Letter case counts: only the very same name is the same codec.
		const QString mimeType = downloadable->getMimeType();
		// If the core carries "VP8" only, a downloadable "H264" is added; if it carries "H264"
		// too, the downloadable entry is left out so that the codec is not listed twice.
		const bool carried = std::any_of(video.cbegin(), video.cend(), [&mimeType](const auto &payloadType) {
			return Utils::fromSdkString(payloadType->getMimeType()) == mimeType;
		});
		if (!carried) codecs << downloadable;
	}
	for (const auto &payloadType : core->getTextPayloadTypes())
		codecs << PayloadTypeCore::create(PayloadTypeCore::Family::Text, payloadType);
	return codecs;
}

void PayloadTypeList::setCodecs(const QList<QSharedPointer<PayloadTypeCore>> &codecs) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QList<QSharedPointer<QObject>> items;
	items.reserve(codecs.size());
	// The converted pointers share ownership with the originals, so a codec lives on while a row
	// or a handle refers to it.
	for (const auto &codec : codecs)
		items << codec;
	resetData(items);
}

QVariant PayloadTypeList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	// Each read allocates a handle: two reads of one row give different handles over the same
	// codec, so compare their cores, not the handles.
	return QVariant::fromValue(new PayloadTypeGui(getAt<PayloadTypeCore>(index.row())));
}
