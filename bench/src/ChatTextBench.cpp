// Hostile chat messages through the link tokenizer and the rich-text encoder, beside the plain HTML escaping
// of the same text (QString::toHtmlEscaped), measured in the same run. Times are the median of five runs, in
// milliseconds of this thread's CPU.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "CpuTime.hpp"
#include "tool/text/LinkTokenizer.hpp"
#include "tool/text/RichText.hpp"

namespace {

// Counted in UTF-16 code units, as QString sizes are, so a text of this size takes 2 MiB in
// memory.
constexpr qsizetype Megabyte = 1024 * 1024;

// Appends whole pieces until the size is reached, so the text may run over by up to one piece less
// a unit; the reserve covers that. The piece must not be empty, or the loop would never end.
QString repeated(const QString &piece, qsizetype size = Megabyte) {
	QString text;
	text.reserve(size + piece.size());
	while (text.size() < size)
		text += piece;
	return text;
}

// The pieces are fragments of links, mentions and markup that can join up by chance, such as
// "http" followed by "://". The fixed seed gives the same text on each run, so times can be
// compared between builds.
QString randomText() {
	const QStringList pieces = {"a",  "b",   " ",  ".",    ":",     "/",  "http", "://", "www.", "@",
	                            "<",  ">",   "&",  "(",    ")",     "\n", "😀",   "ж",   "中",   "و",
	                            "%2", "%41", "?",  "#",    "'",     "\"", "mailto:", "sip:", "[", "]"};
	QRandomGenerator random(47);
	QString text;
	text.reserve(Megabyte + 16);
	while (text.size() < Megabyte)
		text += pieces.at(random.bounded(int(pieces.size())));
	return text;
}

struct Input {
	const char *name;
	QString text;
};

} // namespace

int main(int argc, char **argv) {
	QCoreApplication app(argc, argv);
	const std::vector<Input> inputs = {
	    {"one long link", "http://" + QString(Megabyte, QLatin1Char('b'))},
	    {"\"www.\" again and again", repeated("www.")},
	    {"100,000 links", repeated("www.ab.cd ", 100000 * 10)},
	    {"random text", randomText()},
	    {"one long word", QString(Megabyte, QLatin1Char('a'))},
	    {"colons", QString(Megabyte, QLatin1Char(':'))},
	    {"closing brackets after a link", "http://a.b" + QString(Megabyte, QLatin1Char(')'))},
	    {"cyrillic links", repeated("http://министерство-здравоохранения.рф/ ")},
	    {"cyrillic words with dots", repeated("министерство.здравоохранения ")},
	    {"markup", repeated("<b>&amp;</b> ")},
	    {"mentions", repeated("@desk @anna ")},
	    {"emoji", repeated("😀😀 ok ")},
	};
	// One entry has a callable that returns a name and the other leaves it defaulted; the
	// "mentions" input names both.
	const QList<RichText::Participant> participants = {
	    {QStringLiteral("desk"), QStringLiteral("sip:desk@x.org"), [] { return std::optional<QString>("Front Desk"); }},
	    {QStringLiteral("anna"), QStringLiteral("sip:anna@x.org"), {}},
	};
	const auto family = [] { return QStringLiteral("Noto Color Emoji"); };

	std::printf("1 MB messages (ms of CPU, median of 5)\n");
	std::printf("%-32s %10s %10s %12s %10s\n", "input", "split", "encode", "conversation", "baseline");
	for (const Input &input : inputs) {
		qsizetype parts = 0;
		const double split = median([&] { parts = LinkTokenizer::splitLinks(input.text).size(); });
		const double encode =
		    median([&] { RichText::encode(input.text, QString(), {}, std::nullopt, family); }, 3);
		// The same call with the second argument and the participants filled in, so the gap to the
		// encode column is what these two add.
		const double conversation =
		    median([&] { RichText::encode(input.text, QStringLiteral("ok"), {}, participants, family); }, 3);
		const double baseline = median([&] { (void)input.text.toHtmlEscaped(); });
		std::printf("%-32s %10.1f %10.1f %12.1f %10.1f   (%lld parts)\n", input.name, split, encode, conversation,
		            baseline, qlonglong(parts));
	}

	std::printf("\nLinks with international hosts (µs per link, mean of 2000)\n");
	const QString cyrillic = QStringLiteral("министерство-здравоохранения");
	const QString arabic = QStringLiteral("وزارة-الصحة-والسكان");
	const QString chinese = QStringLiteral("中华人民共和国卫生部");
	struct Host {
		QString name, host;
	};
	std::vector<Host> hosts = {{"cyrillic (gov)", cyrillic + ".рф"}, {"arabic", arabic + ".مصر"}, {"chinese", chinese + ".中国"}};
	for (const int letters : {10, 18, 50, 100, 200}) {
		QString mixed;
		// Runs of ten alternate, Chinese first: 18 letters are ten Chinese, then eight Arabic. The
		// index stays below 5 for Arabic, which keeps to the letters before its first hyphen, and
		// below 10 for Chinese, the length of that string.
		while (mixed.size() < letters)
			mixed += (mixed.size() / 10) % 2 ? arabic.at(mixed.size() % 5) : chinese.at(mixed.size() % 10);
		hosts.push_back({QStringLiteral("%1 letters, mixed").arg(letters), mixed + ".中国"});
		hosts.push_back({QStringLiteral("%1 letters, cyrillic").arg(letters), QString(letters, QChar(0x0436)) + ".рф"});
	}
	std::printf("%-28s %10s %10s\n", "host", "split", "baseline");
	for (const Host &host : hosts) {
		const QString text = "see http://" + host.host + "/ now";
		// One split of so short a text is too brief to time alone, so each timed run makes 2000.
		constexpr int Rounds = 2000;
		const double split = median([&] {
			for (int i = 0; i < Rounds; ++i)
				(void)LinkTokenizer::splitLinks(text);
		});
		const double baseline = median([&] {
			for (int i = 0; i < Rounds; ++i)
				(void)text.toHtmlEscaped();
		});
		// Milliseconds per run become microseconds per call: 3 ms over 2000 rounds prints as 1.50.
		std::printf("%-28s %10.2f %10.2f\n", qPrintable(host.name), split * 1000 / Rounds, baseline * 1000 / Rounds);
	}
	return 0;
}
