// The emoji picker's catalogue: making one from the shipped data file (what the first picker of the process pays, on
// the UI thread; the later ones share it) and one-letter searches (the first key typed), beside parsing the same
// file alone and a plain scan of every keyword, measured in the same run. Times are the median of the runs, in
// milliseconds of this thread's CPU.
// Budgets: a catalogue within 100 ms, a search within 16 ms (one frame); the exit status tells whether they hold.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

#include "CpuTime.hpp"
#include "core/emoji/EmojiModel.hpp"

namespace {

constexpr double CatalogueBudgetMs = 100;
constexpr double SearchBudgetMs = 16;

} // namespace

int main(int argc, char **argv) {
	QCoreApplication app(argc, argv);
	const QString dataFile = QStringLiteral(KV_EMOJI_FILE);
	QFile file(dataFile);
	if (!file.open(QIODevice::ReadOnly)) {
		std::fprintf(stderr, "cannot read %s\n", qPrintable(dataFile));
		return 2;
	}
	const QByteArray bytes = file.readAll();
	bool ok = true;

	const double parse = median([&] { (void)QJsonDocument::fromJson(bytes).object(); }, 9);
	const double catalogue = median([&] { EmojiModel model(dataFile); }, 9);
	ok = ok && catalogue <= CatalogueBudgetMs;
	std::printf("catalogue of %lld KB (ms of CPU, median of 9)\n", qlonglong(bytes.size() / 1024));
	std::printf("  %-28s %8.2f   budget %.0f ms: %s\n", "made (read, parse, index)", catalogue, CatalogueBudgetMs,
	            catalogue <= CatalogueBudgetMs ? "within" : "OVER");
	std::printf("  %-28s %8.2f\n", "baseline: the JSON parse", parse);

	EmojiModel model(dataFile);
	model.setIconsPath(QStringLiteral("image://emoji/emojiSvgs/"));
	model.setIconsType(QStringLiteral(".svg"));
	QStringList keywords;
	const QJsonObject root = QJsonDocument::fromJson(bytes).object();
	for (const QJsonValue &category : root)
		for (const QJsonValue &entry : category.toArray())
			for (const QJsonValue &keyword : entry.toObject().value(QLatin1String("keywords")).toArray())
				keywords << keyword.toString();

	std::printf("\none-letter searches (ms of CPU, median of 15)\n");
	std::printf("  %-6s %8s %8s %10s\n", "letter", "search", "paths", "baseline");
	double worst = 0;
	for (char letter = 'a'; letter <= 'z'; ++letter) {
		const QString text(QLatin1Char{letter});
		qsizetype found = 0;
		const double search = median([&] { found = model.search(text, 2).size(); }, 15);
		// A scan that only tests every keyword occurrence.
		qsizetype matches = 0;
		const double scan = median(
		    [&] {
			    matches = 0;
			    for (const QString &keyword : keywords)
				    matches += keyword.startsWith(text);
		    },
		    15);
		worst = std::max(worst, search);
		std::printf("  %-6c %8.2f %8lld %10.2f\n", letter, search, qlonglong(found), scan);
	}
	ok = ok && worst <= SearchBudgetMs;
	std::printf("  worst %.2f ms, budget %.0f ms: %s\n", worst, SearchBudgetMs,
	            worst <= SearchBudgetMs ? "within" : "OVER");
	return ok ? 0 : 1;
}
