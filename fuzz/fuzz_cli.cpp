// libFuzzer target: any text as a command a second start hands over or a link the desktop opens, through the
// readers of command names, arguments and addresses and the log form, without a core. Beyond the sanitizers it
// stops on a log line that holds a line break or a control character (a text forging lines), on a request for a
// command the table lacks or of an unknown origin, and on a log form past its bound.
#include <QString>

#include "FuzzCheck.hpp"
#include "model/cli/CliModel.hpp"

namespace {

bool forges(const QString &line) {
	for (const QChar c : line)
		if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
			return true;
	return false;
}

void checkLine(QtMsgType, const QMessageLogContext &, const QString &message) {
	if (forges(message)) fuzz::fail("a log line holds a control character", message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const bool installed = (qInstallMessageHandler(checkLine), true);
	Q_UNUSED(installed)
	if (size == 0) return 0;
	const QString text = fuzz::text(data + 1, size - 1, data[0] & 1);
	const QString name = CliModel::parseFunctionName(text, data[0] & 2);
	if (!name.isEmpty() && !CliModel::CommandNames.contains(name)) fuzz::fail("a name the table lacks", name);
	CliModel::parseArguments(text);
	const QString logged = CliModel::forLog(text);
	if (forges(logged)) fuzz::fail("the log form holds a control character", logged);
	// 200 characters, each escaped to at most six, and the count of the rest.
	if (logged.size() > 200 * 6 + 40) fuzz::fail("the log form is too long", logged);
	const CliModel::Reading reading = CliModel::readCommand(text);
	for (const CliModel::Request &request : reading.requests) {
		if (!CliModel::CommandNames.contains(request.name)) fuzz::fail("a request for a command the table lacks", text);
		if (request.origin != CliModel::OwnCommand && request.origin != CliModel::ParameterCommand &&
		    request.origin != CliModel::ConfigurationAddress)
			fuzz::fail("a request of an unknown origin", text);
	}
	return 0;
}
