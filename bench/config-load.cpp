// Load and write times of the SDK layer's configuration file, beside a baseline of the same size measured in the
// same run. Built and run by bench/config-load.
#include <kestrova/config.hh>
#include <kestrova/factory.hh>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

void writeText(const std::string &path, const std::string &text) {
	// The stream is a temporary, destroyed at the end of this statement, so the text is flushed
	// and the file closed before a load reads it.
	std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Median wall time of a few runs, in milliseconds.
double medianMs(const std::function<void()> &run, int runs = 5) {
	std::vector<double> times;
	for (int i = 0; i < runs; ++i) {
		const auto start = std::chrono::steady_clock::now();
		run();
		times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
	}
	std::sort(times.begin(), times.end());
	// With the default 5 runs this is index 2, the third fastest, so one slow run does not shift
	// the result. An even number gives the upper of the two middle times; runs must be at least 1,
	// or there is no element to read.
	return times[times.size() / 2];
}

double loadMs(const std::string &path) {
	return medianMs([&] {
		auto config = kestrova::Factory::get()->createConfig(path);
		// Either name will do because the files differ: "s0" is in many and keys, "one" in the
		// baseline. A miss is only reported on stderr; the time is still returned.
		if (!config->hasSection("s0") && !config->hasSection("one")) std::fprintf(stderr, "nothing read\n");
	});
}

} // namespace

int main(int argc, char **argv) {
	const std::string folder = argc > 1 ? argv[1] : ".";
	const int sections = 40000;

	std::string many;
	for (int i = 0; i < sections; ++i)
		many += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
	std::string keys = "[s0]\n";
	for (int i = 0; i < sections; ++i)
		keys += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
	// Baseline: as many bytes in one entry, so the time is reading and splitting the bytes, nothing more.
	const std::string one = "[one]\nk=" + std::string(many.size() - 9, 'x') + "\n";

	writeText(folder + "/many", many);
	writeText(folder + "/keys", keys);
	// The 9 bytes taken off the filler are "[one]", a line break and "k=" (8) plus the final line
	// break, so this file is exactly as long as many. The keys file is shorter: entry 12345 takes
	// 13 bytes there and 17 in many.
	writeText(folder + "/one", one);

	const double baseline = loadMs(folder + "/one");
	const double manyMs = loadMs(folder + "/many");
	const double keysMs = loadMs(folder + "/keys");
	auto config = kestrova::Factory::get()->createConfig(folder + "/many");
	int round = 0;
	// The configuration is loaded outside the timed part, so only the change and the sync count.
	// The counter gives each run a new value, 1 to 5, where the file began with 0, so no run sets
	// what is already there. It rewrites many, hence its place after the load timings.
	const double writeMs = medianMs([&] {
		config->setString("s0", "k", std::to_string(++round));
		config->sync();
	});

	// The XML form: 100,000 entries in 10,000 sections, beside one entry of the same size.
	std::string xml = "<config>";
	for (int i = 0; i < 10000; ++i) {
		xml += "<section name=\"s" + std::to_string(i) + "\">";
		for (int k = 0; k < 10; ++k)
			xml += "<entry name=\"k" + std::to_string(k) + "\" overwrite=\"true\">v" + std::to_string(i) + "</entry>";
		xml += "</section>";
	}
	xml += "</config>";
	const std::string prefix = "<config><section name=\"one\"><entry name=\"k\">";
	const std::string suffix = "</entry></section></config>";
	// Taking the lengths of prefix and suffix off the filler makes both documents equally long, so
	// the two times differ by their structure, not their size.
	const std::string xmlOne = prefix + std::string(xml.size() - prefix.size() - suffix.size(), 'x') + suffix;
	auto xmlMs = [](const std::string &document) {
		return medianMs([&] {
			// A new configuration for every run, so no run loads over the entries of the one
			// before. Creating it is part of the time, for the baseline too.
			auto config = kestrova::Factory::get()->createConfigFromString("");
			if (!config->loadFromXmlString(document).empty()) std::fprintf(stderr, "document refused\n");
		});
	};
	const double xmlBaseline = xmlMs(xmlOne);
	const double xmlManyMs = xmlMs(xml);

	std::printf("configuration of %d sections (%zu KB): load %.1f ms, write %.1f ms (goal: well under 1000 ms)\n",
	            sections, many.size() / 1024, manyMs, writeMs);
	std::printf("one section of %d keys (%zu KB): load %.1f ms\n", sections, keys.size() / 1024, keysMs);
	std::printf("baseline, the same size in one entry (%zu KB): load %.1f ms\n", one.size() / 1024, baseline);
	std::printf("XML document of 100000 entries (%zu KB): load %.1f ms (goal: well under 1000 ms)\n", xml.size() / 1024,
	            xmlManyMs);
	std::printf("baseline, an XML document of the same size in one entry (%zu KB): load %.1f ms\n",
	            xmlOne.size() / 1024, xmlBaseline);
	// The goals are only printed: a slow result does not change the exit status.
	return 0;
}
