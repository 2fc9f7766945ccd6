// Calls, group calls and key-pad tones started from the views.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMetaEnum>
#include <QQuickWindow>
#include <QThread>
#include <atomic>
#include <memory>

#include "Utils.hpp"
#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/Thread.hpp"

static void showCallError(const QString &errorMessage, const char *defaultId) {
	Utils::showInformationPopup(QCoreApplication::translate("Utils", "information_popup_error_title"),
	                            errorMessage.isEmpty() ? QCoreApplication::translate("Utils", defaultId) : errorMessage,
	                            false);
}

void Utils::createCall(const QString &sipAddress,
                       const QVariantMap &options,
                       KestrovaEnums::MediaEncryption mediaEncryption,
                       const QString &prepareTransfertAddress,
                       const QHash<QString, QString> &headers) {
	if (mediaEncryption == KestrovaEnums::MediaEncryption::None) {
		auto settings = App::instance() ? App::instance()->getSettings() : nullptr;
		if (settings)
			mediaEncryption =
			    KestrovaEnums::MediaEncryption(settings->getMediaEncryption().value(QStringLiteral("id")).toInt());
	}
	qInfo() << "[Utils] create call with uri :" << sipAddress
	        << QMetaEnum::fromType<KestrovaEnums::MediaEncryption>().valueToKey(int(mediaEncryption));
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	// A meeting joined from the calls window's waiting room hears of a refusal there, where the user waits.
	const bool fromCallsWindow = options.value(QStringLiteral("fromCallsWindow")).toBool();
	Thread::postToSdk(
	    coreModel.get(), [sipAddress, options, mediaEncryption, prepareTransfertAddress, headers, fromCallsWindow]() {
		    QString errorMessage;
		    if (ToolModel::createCall(sipAddress, options, prepareTransfertAddress, headers,
		                              KestrovaEnums::toSdk(mediaEncryption), &errorMessage))
			    return;
		    if (!fromCallsWindow) return showCallError(errorMessage, "information_popup_call_not_created_message");
		    if (errorMessage.isEmpty())
			    errorMessage = QCoreApplication::translate("Utils", "information_popup_call_not_created_message");
		    Thread::postToUi([errorMessage]() {
			    App *app = App::instance();
			    QQuickWindow *window = app ? app->getCallsWindow() : nullptr;
			    if (window) QMetaObject::invokeMethod(window, "joinConferenceFailed", Q_ARG(QVariant, errorMessage));
			    else showCallError(errorMessage, "information_popup_call_not_created_message");
		    });
	    });
}

void Utils::createGroupCall(const QString &subject, const QStringList &participantAddresses) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	std::list<QString> participants(participantAddresses.begin(), participantAddresses.end());
	Thread::postToSdk(coreModel.get(), [subject, participants]() {
		QString errorMessage;
		if (!ToolModel::createGroupCall(subject, participants, &errorMessage))
			showCallError(errorMessage, "information_popup_group_call_not_created_message");
	});
}

void Utils::playDtmf(const QString &dtmf) {
	// The first character as a Latin-1 byte; an empty text or a character outside Latin-1 gives 0.
	const char key = dtmf.isEmpty() ? '\0' : dtmf.at(0).toLatin1();
	// Returns once the tone started. A stuck SDK thread holds the views for PlayDtmfWaitMs once; the keys
	// pressed meanwhile queue their tones without waiting again.
	runOnSdkThreadAndWait(
	    [key]() {
		    if (auto model = CoreModel::instance())
			    if (auto core = model->getCore()) core->playDtmf(key, 200);
	    },
	    PlayDtmfWaitMs);
}
