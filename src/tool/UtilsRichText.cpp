// Chat text as rich text, for the views.
#include <QThread>

#include "LookupHop.hpp"
#include "Utils.hpp"
#include "VariantObject.hpp"
#include "app/App.hpp"
#include "app/AppFonts.hpp"
#include "core/chat/ChatGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "text/RichText.hpp"

namespace {
// What the settings hold until someone chose another font.
const QString DefaultEmojiFamily = QStringLiteral("Noto Color Emoji");
} // namespace

// Each thread reads its own side of the settings: the UI thread the mirror, the SDK thread the model. Neither
// is read from the other thread, where it may be replaced meanwhile.
QString Utils::getEmojiFontFamily() {
	AppFonts::waitForAll(); // the emoji font is among the last registered
	QThread *current = QThread::currentThread();
	if (App *app = App::instance(); app && current == app->thread()) {
		if (auto settings = app->getSettings()) return settings->getEmojiFont().family();
	} else if (auto coreModel = CoreModel::instance(); coreModel && current == coreModel->thread()) {
		if (auto settings = SettingsModel::instance()) return settings->getEmojiFont().family();
	}
	return DefaultEmojiFamily;
}

VariantObject *Utils::encodeTextToQmlRichFormat(const QString &text) {
	return encodeTextToQmlRichFormat(text, QString(), QVariantMap());
}

VariantObject *Utils::encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold) {
	return encodeTextToQmlRichFormat(text, textPartToBold, QVariantMap());
}

VariantObject *
Utils::encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold, const QVariantMap &options) {
	return encodeTextToQmlRichFormat(text, textPartToBold, options, nullptr);
}

VariantObject *Utils::encodeTextToQmlRichFormat(const QString &text,
                                                const QString &textPartToBold,
                                                const QVariantMap &options,
                                                ChatGui *chat) {
	auto *object = new VariantObject(QStringLiteral("encodeTextToQmlRichFormat"), QVariant());
	// The conversation's model is taken here: the computation touches no core.
	std::shared_ptr<ChatModel> chatModel = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
	lookup::computeOnRequest(object, [text, textPartToBold, options, chatModel]() -> QVariant {
		return ToolModel::encodeTextToQmlRichFormat(text, textPartToBold, options,
		                                            chatModel ? chatModel->getMonitor() : nullptr);
	});
	object->requestValue();
	return object;
}

QString Utils::encodeEmojiToQmlRichFormat(const QString &body) {
	// Read once per text: a text of many emoji runs asks the settings once.
	std::optional<QString> family;
	// A body is another user's text: its markup characters stand for themselves.
	return RichText::encodeEmoji(RichText::escape(body), [&family] {
		if (!family) family = getEmojiFontFamily();
		return *family;
	});
}

bool Utils::isOnlyEmojis(const QString &text) {
	return RichText::isOnlyEmojis(text);
}

bool Utils::codepointIsEmoji(uint codepoint) {
	return RichText::codepointIsEmoji(codepoint);
}

// The views hand a plain text (a name, an address) and show the result as rich text: it is escaped first.
QString Utils::linkAction(const QString &link) {
	static const QString mention = QStringLiteral("mention:");
	if (link.startsWith(mention)) return link.size() > mention.size() ? QStringLiteral("mention") : QString();
	const qsizetype colon = link.indexOf(QLatin1Char(':'));
	if (colon <= 0) return QString();
	const QStringView scheme = QStringView(link).left(colon);
	if (scheme.compare(QLatin1String("sip"), Qt::CaseInsensitive) == 0 ||
	    scheme.compare(QLatin1String("sips"), Qt::CaseInsensitive) == 0)
		return QStringLiteral("call");
	return RichText::isLinkScheme(scheme) ? QStringLiteral("open") : QString();
}

QString Utils::boldTextPart(const QString &text, const QString &regex) {
	return RichText::boldTextPart(RichText::escape(text), regex);
}
