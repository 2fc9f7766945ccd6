// Reading a command text or an address into requests: no core, no queue, nothing run (fuzzed on its own).
#include "CliModel.hpp"

#include <QByteArray>
#include <QDebug>
#include <QUrl>
#include <kestrova/address.hh>
#include <kestrova/factory.hh>

#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

const QStringList CliModel::CommandNames = {QStringLiteral("accept"),       QStringLiteral("bye"),
                                            QStringLiteral("call"),         QStringLiteral("decline"),
                                            QStringLiteral("fetch-config"), QStringLiteral("show")};
const QString CliModel::AppName = QStringLiteral("kestrova-varno");
const QStringList CliModel::CallSchemes = {QStringLiteral("sip"),
                                           QStringLiteral("sip-") + AppName,
                                           QStringLiteral("sips"),
                                           QStringLiteral("sips-") + AppName,
                                           AppName + QStringLiteral("-sip"),
                                           AppName + QStringLiteral("-sips"),
                                           QStringLiteral("tel"),
                                           QStringLiteral("callto")};
const QString CliModel::ConfigScheme = AppName + QStringLiteral("-config");

const QRegularExpression CliModel::ArgumentExpression(
    QStringLiteral("(?:(?:([\\w-]+)\\s*)(?:=|\\s)(?:\"([^\"\\\\]*(?:\\\\.[^\"\\\\]*)*)\"|([^\\s]+)\\s*))"));
const QRegularExpression CliModel::FunctionNameExpression(QStringLiteral("^\\s*([a-z-]+)\\s*"));

// "scheme:rest?query" up to a blank or a quote, and the password of "scheme://user:password@" or of
// "sip:user:password@".
static const QRegularExpression AddressQueryExpression(QStringLiteral("([a-z][a-z0-9+.-]*:[^\\s\"'?]*)\\?[^\\s\"']*"),
                                                       QRegularExpression::CaseInsensitiveOption);
static const QRegularExpression
    AddressPasswordExpression(QStringLiteral("([a-z][a-z0-9+.-]*:(?://)?[^\\s\"'/@:]*):[^\\s\"'/@]*@"),
                              QRegularExpression::CaseInsensitiveOption);
static constexpr qsizetype LoggedCommandLength = 200;

// The static functions have no object to ask for its prefix.
static QString prefixed(const QString &message) {
	return QStringLiteral("[CliModel]: ") + message;
}

QString CliModel::forLog(const QString &command) {
	QString text = command;
	text.replace(AddressQueryExpression, QStringLiteral("\\1"));
	text.replace(AddressPasswordExpression, QStringLiteral("\\1@"));
	const qsizetype length = text.size();
	if (length > LoggedCommandLength) text = text.left(LoggedCommandLength);
	// Control characters would let a command forge log lines.
	QString shown;
	shown.reserve(text.size());
	for (const QChar c : text) {
		if (c == u'\n') shown += QStringLiteral("\\n");
		else if (c == u'\r') shown += QStringLiteral("\\r");
		else if (c == u'\t') shown += QStringLiteral("\\t");
		else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
			shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
		else shown += c;
	}
	if (length > LoggedCommandLength) shown += QStringLiteral("… (%1 characters)").arg(length);
	return shown;
}

QString CliModel::parseFunctionName(const QString &command, bool quiet) {
	const auto match = FunctionNameExpression.match(command.toLower());
	if (!match.hasMatch()) {
		if (!quiet)
			qWarning().noquote()
			    << QStringLiteral("Unable to parse function name of command: `%1`.").arg(forLog(command));
		return QString();
	}
	const QString name = match.captured(1);
	if (CommandNames.contains(name)) {
		qDebug().noquote() << QStringLiteral("Function parsed : %1").arg(name);
		return name;
	}
	if (!quiet) qWarning().noquote() << QStringLiteral("This command doesn't exist: `%1`.").arg(forLog(name));
	return QString();
}

QHash<QString, QString> CliModel::parseArguments(const QString &text) {
	QHash<QString, QString> arguments;
	for (auto it = ArgumentExpression.globalMatch(text); it.hasNext();) {
		const auto match = it.next();
		const QString quoted = match.captured(2);
		arguments.insert(match.captured(1), quoted.isEmpty() ? match.captured(3) : quoted);
	}
	return arguments;
}

// Base64 of UTF-8 text, as links carry values, possibly with its "=" and "+" escaped ("%3D"); false when the
// text is not that.
static bool decodeBase64(const QString &text, QString *decoded) {
	QByteArray bytes;
	for (qsizetype i = 0; i < text.size(); ++i) {
		const char16_t c = text.at(i).unicode();
		if (c > 0x7f) return false;
		if (c != u'%') {
			bytes += char(c);
			continue;
		}
		auto digit = [&text](qsizetype at) {
			const char16_t d = at < text.size() ? text.at(at).unicode() : u'\0';
			if (d >= u'0' && d <= u'9') return d - u'0';
			if (d >= u'a' && d <= u'f') return d - u'a' + 10;
			if (d >= u'A' && d <= u'F') return d - u'A' + 10;
			return -1;
		};
		const int high = digit(i + 1), low = digit(i + 2);
		if (high < 0 || low < 0) return false;
		bytes += char(high * 16 + low);
		i += 2;
	}
	const auto result =
	    QByteArray::fromBase64Encoding(bytes, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
	if (!result) return false;
	*decoded = QString::fromUtf8(*result);
	return true;
}

const QString CliModel::Usage = CliModel::AppName + QStringLiteral(
                                   " [show | call sip-address=<address> | bye [sip-address=<address>|*] | accept "
                                   "[sip-address=<address>] | decline [sip-address=<address>] | --fetch-config "
                                   "<address> | sip:, sips:, tel: or callto: address]");

// A word of letters and "-" alone: what a command is made of, and no address (which has a scheme, a domain or
// digits).
static const QRegularExpression CommandWordExpression(QStringLiteral("^[A-Za-z][A-Za-z-]*$"));

QString CliModel::unknownCommand(const QString &command) {
	const QString word = command.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
	if (!CommandWordExpression.match(word).hasMatch()) return QString();
	return CommandNames.contains(word.toLower()) ? QString() : word;
}

QStringList CliModel::commandTexts(const QStringList &arguments) {
	if (arguments.isEmpty() || !CommandNames.contains(arguments.first().trimmed().toLower())) return arguments;
	QStringList words{arguments.first()};
	for (const QString &argument : arguments.mid(1)) {
		if (!argument.contains(QRegularExpression(QStringLiteral("\\s"))) || argument.contains(QLatin1Char('"'))) {
			words << argument;
			continue;
		}
		// name=value with blanks in the value: quoted again, the whole argument otherwise.
		const qsizetype equals = argument.indexOf(QLatin1Char('='));
		const QString name = equals > 0 ? argument.left(equals) : QString();
		if (!name.isEmpty() && !name.contains(QRegularExpression(QStringLiteral("\\s"))))
			words << name + QStringLiteral("=\"") + argument.mid(equals + 1) + QLatin1Char('"');
		else words << QLatin1Char('"') + argument + QLatin1Char('"');
	}
	return {words.join(QLatin1Char(' '))};
}

CliModel::Reading CliModel::readCommand(const QString &command) {
	const QString name = parseFunctionName(command);
	if (name.isEmpty()) {
		if (const QString unknown = unknownCommand(command); !unknown.isEmpty()) {
			qWarning().noquote() << prefixed(QStringLiteral("Unknown command `%1`: nothing is done. Usage: %2")
			                                     .arg(forLog(unknown), Usage));
			return {};
		}
		return readAddress(command);
	}
	// The text itself was logged where it arrived.
	qInfo().noquote() << prefixed(QStringLiteral("Detecting cli command…"));
	// What follows the command word are its arguments, never commands of their own: "bye sip-address=*" is one bye.
	const QString rest = command.mid(FunctionNameExpression.match(command.toLower()).capturedEnd(0));
	QHash<QString, QString> arguments = parseArguments(rest);
	if (name == QLatin1String("fetch-config") && !arguments.contains(name)) {
		// "fetch-config=<address>", as the option is handed over: the whole rest, since a path may hold blanks.
		QString value = rest.trimmed();
		if (value.startsWith(QLatin1Char('='))) value = value.mid(1).trimmed();
		if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
			value = value.mid(1, value.size() - 2);
		arguments = {{name, value}};
	}
	return {{{name, OwnCommand, arguments}}, false};
}

bool CliModel::readParameterCommands(const QString &query, QList<Request> *requests) {
	for (const QString &parameter : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
		qDebug().noquote() << QStringLiteral("CliModel : Detecting parameter : %1")
		                          .arg(forLog(parameter.section(QLatin1Char('='), 0, 0)));
		const auto pairs = parseArguments(parameter);
		for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
			const QString name = parseFunctionName(it.key(), true);
			if (name.isEmpty()) continue;
			QString value;
			if (!decodeBase64(it.value(), &value)) {
				qWarning().noquote() << prefixed(
				    QStringLiteral("The value of `%1` is not Base64: nothing is done.").arg(forLog(it.key())));
				return false;
			}
			// The value stays out of the log: a link may carry a token in it.
			qDebug().noquote() << QStringLiteral("parsing parameters %1").arg(forLog(it.key()));
			requests->append({name, ParameterCommand, {{it.key(), value}}});
		}
	}
	return true;
}

CliModel::Reading CliModel::readConfigurationAddress(const QString &command, const QString &scheme) {
	const auto pairs = parseArguments(command);
	QString value;
	if (pairs.contains(QStringLiteral("fetch-config"))) {
		if (!decodeBase64(pairs.value(QStringLiteral("fetch-config")), &value)) {
			qWarning().noquote() << prefixed(
			    QStringLiteral("The value of `fetch-config` is not Base64: nothing is done."));
			return {};
		}
	} else {
		QUrl url(command.mid(scheme.size() + 1));
		if (url.scheme().isEmpty()) url.setScheme(QStringLiteral("https"));
		if (!url.isValid() || (url.host().isEmpty() && url.path().isEmpty())) {
			qWarning().noquote() << prefixed(
			    QStringLiteral("No configuration address in `%1`: nothing is done.").arg(forLog(command)));
			return {};
		}
		value = url.toString();
	}
	return {{{QStringLiteral("fetch-config"), ConfigurationAddress, {{QStringLiteral("fetch-config"), value}}}}, true};
}

CliModel::Reading CliModel::readAddress(const QString &command) {
	const QString text = command.trimmed();
	const qsizetype colon = text.indexOf(QLatin1Char(':'));
	QString address;
	if (colon < 0) {
		address = QStringLiteral("sip:") + text;
	} else {
		const QString scheme = text.left(colon).toLower();
		if (scheme == ConfigScheme) return readConfigurationAddress(text, scheme);
		if (!CallSchemes.contains(scheme)) {
			qWarning().noquote() << QStringLiteral("Not a valid URI: `%1` Unsupported scheme: `%2`.")
			                            .arg(forLog(command), forLog(scheme));
			return {};
		}
		// Every scheme is called as "sip"; "callto://bob" is the form some pages write for "callto:bob".
		QString rest = text.mid(colon + 1);
		if (rest.startsWith(QLatin1String("//"))) rest = rest.mid(2);
		address = QStringLiteral("sip:") + rest;
	}

	// A user name or number alone would read as a host: it is read with a domain that is then taken away.
	QString addressText = address;
	std::shared_ptr<kestrova::Address> sdkAddress;
	auto factory = kestrova::Factory::get();
	if (Utils::isUsername(address)) {
		sdkAddress = factory->createAddress(Utils::toSdkString(address + QStringLiteral("@to.remove")));
		if (sdkAddress) {
			sdkAddress->setDomain("");
			const QString written = ToolModel::addressText(sdkAddress, ToolModel::AddressText::Full);
			if (!written.isEmpty()) addressText = written;
		}
	} else {
		sdkAddress = factory->createAddress(Utils::toSdkString(address));
	}
	qInfo().noquote() << prefixed(QStringLiteral("Detecting URI command…"));

	// The command is the address's "method" header, "call" by default; without an address the SDK could read,
	// only a "?" says that the text is an address with parameters.
	QString method;
	if (sdkAddress) {
		method = Utils::fromSdkString(sdkAddress->getHeader("method"));
		if (method.isEmpty()) method = QStringLiteral("call");
	} else if (address.contains(QLatin1Char('?'))) {
		method = QStringLiteral("call");
		for (const QString &parameter : address.section(QLatin1Char('?'), 1, 1).split(QLatin1Char('&')))
			if (parameter.section(QLatin1Char('='), 0, 0) == QLatin1String("method") && parameter.contains(u'=')) {
				method = parameter.section(QLatin1Char('='), 1, 1);
				break;
			}
	}
	method = method.toLower();
	if (method.isEmpty()) {
		qWarning().noquote() << prefixed(QStringLiteral("There is no method set in `%1`.").arg(forLog(command)));
		return {};
	}
	if (!CommandNames.contains(method)) {
		qWarning().noquote() << prefixed(QStringLiteral("This command doesn't exist: `%1`.").arg(forLog(method)));
		return {};
	}

	Reading reading;
	qDebug().noquote() << QStringLiteral("CliModel : execute uri");
	if (!readParameterCommands(addressText.section(QLatin1Char('?'), 1), &reading.requests)) return {};
	QHash<QString, QString> arguments;
	// A password in the address serves no call (the SDK drops it) and must reach no log line.
	QString target = addressText.section(QLatin1Char('?'), 0, 0);
	target.replace(AddressPasswordExpression, QStringLiteral("\\1@"));
	if (target != QLatin1String("sip:")) {
		arguments.insert(QStringLiteral("sip-address"), target);
		qDebug().noquote() << QStringLiteral("CliModel: getting sip address %1").arg(forLog(target));
	}
	reading.requests.append({method, OwnCommand, arguments});
	return reading;
}
