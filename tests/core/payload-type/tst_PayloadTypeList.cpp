// The codec list and its proxies against the real SDK thread and the simulated core: what is listed and in which
// order, the downloadable codec only while the core lacks that very codec, the exact filter, and rebuilds that
// stay with their own proxy.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/payload_type.hh>

#include "CodecDigest.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "core/payload-type/PayloadTypeCore.hpp"
#include "core/payload-type/PayloadTypeGui.hpp"
#include "core/payload-type/PayloadTypeList.hpp"
#include "core/payload-type/PayloadTypeProxy.hpp"
#include "model/core/CoreFixture.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Family = PayloadTypeCore::Family;

namespace {

// Every list build asks the core to look for plug-ins once: the number of builds so far.
uint64_t builds() {
	return onSdk([] { return sim::pluginReloadCount(sdk()); });
}

void setVideoCodecs(const QStringList &mimeTypes) {
	std::vector<sim::CodecSpec> codecs;
	for (const QString &mimeType : mimeTypes)
		codecs.push_back({mimeType.toStdString(), 90000, "", "", true});
	sim::setVideoCodecs(codecs);
}

// A downloadable codec is marked with a star.
QString text(const PayloadTypeCore *codec) {
	return codec->getMimeType() + (codec->isDownloadable() ? QStringLiteral("*") : QString());
}

QStringList rows(const PayloadTypeList &list) {
	QStringList out;
	for (const auto &codec : list.getSharedList<PayloadTypeCore>())
		out << text(codec.get());
	return out;
}

QStringList rows(const PayloadTypeProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.rowCount(); ++row) {
		auto gui = proxy.data(proxy.index(row, 0)).value<PayloadTypeGui *>();
		out << (gui ? text(gui->getCore()) : QStringLiteral("?"));
		delete gui;
	}
	return out;
}

// A list or proxy as its first build leaves it.
template <class T>
std::unique_ptr<QSignalSpy> builtSpy(T *model) {
	return std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset);
}

std::unique_ptr<PayloadTypeProxy> builtProxy(int filterType) {
	auto proxy = std::make_unique<PayloadTypeProxy>();
	proxy->setFilterType(filterType);
	auto reset = builtSpy(proxy.get());
	if (!QTest::qWaitFor([&reset] { return reset->size() > 0; }, 10000)) qWarning() << "no build";
	return proxy;
}

const QStringList BuiltIn{"opus", "PCMU", "PCMA", "G722", "VP8", "AV1", "H264*", "t140"};

} // namespace

class PayloadTypeListTest : public QObject {
	Q_OBJECT
private slots:
	void initTestCase() {
		startCore();
	}
	void cleanup() {
		sim::setVideoCodecs({});
		onSdk([] {
			for (const auto &codec : sdk()->getAudioPayloadTypes())
				codec->enable(codec->getMimeType() != "G722");
		});
	}

	// Audio, video, the downloadable codecs the core lacks, text; each a mirror of what the SDK says, made anew at
	// every build.
	void rowsAndTheirValues() {
		auto list = PayloadTypeList::create();
		auto reset = builtSpy(list.get());
		QTRY_COMPARE(reset->size(), 1);
		QCOMPARE(rows(*list), BuiltIn);
		const auto families = [&list]() {
			QList<int> out;
			for (const auto &codec : list->getSharedList<PayloadTypeCore>())
				out << int(codec->getFamily());
			return out;
		};
		const int audio = int(Family::Audio), video = int(Family::Video), text = int(Family::Text);
		QCOMPARE(families(), (QList<int>{audio, audio, audio, audio, video, video, video, text}));
		auto opus = list->getAt<PayloadTypeCore>(0);
		QCOMPARE(opus->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(opus->getClockRate(), 48000);
		QCOMPARE(opus->getRecvFmtp(), QStringLiteral("useinbandfec=1"));
		QCOMPARE(opus->getEncoderDescription(), QStringLiteral("Opus interactive speech and audio codec"));
		QVERIFY(opus->getEnabled());
		QVERIFY(!list->getAt<PayloadTypeCore>(3)->getEnabled()); // G722 is off by default
		auto h264 = list->getAt<PayloadTypeCore>(6).objectCast<DownloadablePayloadTypeCore>();
		QVERIFY(h264);
		QCOMPARE(h264->getEncoderDescription(), QStringLiteral("Provided by CISCO SYSTEM,INC"));
		QVERIFY(opus->isAvailable());

		// A rebuild with the same codecs still resets, with fresh mirrors.
		const uint64_t before = builds();
		emit list->lUpdate();
		QTRY_COMPARE(reset->size(), 2);
		QCOMPARE(builds(), before + 1);
		QCOMPARE(rows(*list), BuiltIn);
		QVERIFY(list->getAt<PayloadTypeCore>(0) != opus);
	}

	// The downloadable codec is listed whether the build knows the digest of its archive or not; without one it is
	// not available (a download would be refused), with one it carries that digest.
	void downloadableAvailableOnlyWithADigest_data() {
		addCodecDigestRows();
	}
	void downloadableAvailableOnlyWithADigest() {
		QFETCH(QString, digest);
		CodecDigestScope scope(digest);
		auto proxy = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::Downloadable);
		QCOMPARE(rows(*proxy), QStringList{"H264*"});
		std::unique_ptr<PayloadTypeGui> gui(proxy->data(proxy->index(0, 0)).value<PayloadTypeGui *>());
		auto h264 = qobject_cast<DownloadablePayloadTypeCore *>(gui->getCore());
		QVERIFY(h264);
		QCOMPARE(h264->property("available").toBool(), !digest.isEmpty());
		QCOMPARE(h264->getCheckSum(), digest);
	}

	// The name must be the very same: letter case and every character count.
	void downloadableOnlyWhileTheCoreLacksIt_data() {
		QTest::addColumn<QStringList>("video");
		QTest::addColumn<QStringList>("downloadable"); // Video + Downloadable
		QTest::addColumn<QStringList>("carried");      // Video + NotDownloadable
		QTest::newRow("built-in") << QStringList() << QStringList{"H264*"} << QStringList{"VP8", "AV1"};
		QTest::newRow("H264 carried") << QStringList{"VP8", "H264"} << QStringList() << QStringList{"VP8", "H264"};
		QTest::newRow("h264") << QStringList{"h264"} << QStringList{"H264*"} << QStringList{"h264"};
		QTest::newRow("H264 and a blank") << QStringList{"H264 "} << QStringList{"H264*"} << QStringList{"H264 "};
	}
	void downloadableOnlyWhileTheCoreLacksIt() {
		QFETCH(QStringList, video);
		QFETCH(QStringList, downloadable);
		QFETCH(QStringList, carried);
		setVideoCodecs(video);
		auto downloadableProxy = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::Downloadable);
		auto carriedProxy = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::NotDownloadable);
		QCOMPARE(rows(*downloadableProxy), downloadable);
		QCOMPARE(rows(*carriedProxy), carried);
	}

	// The whole value is compared: one family and one download state, or nothing. Changing it filters the rows
	// again without a build.
	void filterType_data() {
		QTest::addColumn<int>("filterType");
		QTest::addColumn<QStringList>("shown");
		QTest::newRow("All") << 0 << QStringList();
		QTest::newRow("unused bit") << 1 << QStringList();
		QTest::newRow("Audio") << 2 << QStringList();
		QTest::newRow("Video") << 4 << QStringList();
		QTest::newRow("Text") << 8 << QStringList();
		QTest::newRow("Downloadable") << 16 << QStringList();
		QTest::newRow("NotDownloadable") << 32 << QStringList();
		QTest::newRow("Audio + Video") << 6 << QStringList();
		QTest::newRow("Audio + Downloadable") << 18 << QStringList();
		QTest::newRow("Text + Downloadable") << 24 << QStringList();
		QTest::newRow("Video, both states") << 52 << QStringList();
		QTest::newRow("Audio + Video + NotDownloadable") << 38 << QStringList();
		QTest::newRow("Audio + NotDownloadable") << 34 << QStringList{"opus", "PCMU", "PCMA", "G722"};
		QTest::newRow("Video + NotDownloadable") << 36 << QStringList{"VP8", "AV1"};
		QTest::newRow("Video + Downloadable") << 20 << QStringList{"H264*"};
		QTest::newRow("Text + NotDownloadable") << 40 << QStringList{"t140"};
	}
	void filterType() {
		QFETCH(int, filterType);
		QFETCH(QStringList, shown);
		auto proxy = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::Downloadable);
		QCOMPARE(rows(*proxy), QStringList{"H264*"});
		const uint64_t before = builds();
		QSignalSpy changed(proxy.get(), &LimitProxy::filterTypeChanged);
		proxy->setFilterType(filterType);
		QCOMPARE(rows(*proxy), shown);
		QCOMPARE(proxy->getCount(), int(shown.size()));
		QCOMPARE(changed.size(), filterType == 20 ? 0 : 1);
		QCOMPARE(builds(), before);
	}

	// reload() rebuilds the list of its own proxy: another one keeps its rows until it is reloaded too.
	void reloadStaysWithItsProxy() {
		auto first = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::Downloadable);
		auto second = builtProxy(PayloadTypeProxy::Video | PayloadTypeProxy::Downloadable);
		QCOMPARE(rows(*first), QStringList{"H264*"});
		QCOMPARE(rows(*second), QStringList{"H264*"});
		setVideoCodecs({"VP8", "AV1", "H264"}); // as once the plug-in is installed
		const uint64_t before = builds();
		auto reset = builtSpy(first.get());
		first->reload();
		QTRY_COMPARE(reset->size(), 1);
		QCOMPARE(builds(), before + 1);
		QCOMPARE(rows(*first), QStringList());
		QCOMPARE(rows(*second), QStringList{"H264*"});
		second->reload();
		QTRY_COMPARE(rows(*second), QStringList());
	}

	// Role 0 of a listed row gives a new handle each time over the row's own mirror; anything else gives nothing.
	void dataOfARow() {
		auto list = PayloadTypeList::create();
		auto reset = builtSpy(list.get());
		QTRY_COMPARE(reset->size(), 1);
		const QModelIndex last = list->index(list->rowCount() - 1);
		auto one = list->data(last, 0).value<PayloadTypeGui *>();
		auto two = list->data(last, 0).value<PayloadTypeGui *>();
		QVERIFY(one && two);
		QVERIFY(one != two);
		QCOMPARE(one->getCore(), list->getAt<PayloadTypeCore>(list->rowCount() - 1).get());
		QCOMPARE(two->getCore(), one->getCore());
		QCOMPARE(one->thread(), QCoreApplication::instance()->thread());
		delete one;
		delete two;
		QVERIFY(!list->data(last, 1).isValid());
		QVERIFY(!list->data(last, Qt::UserRole).isValid());
		QVERIFY(!list->data(list->index(list->rowCount()), 0).isValid());
		QVERIFY(!list->data(QModelIndex(), 0).isValid());
		auto other = PayloadTypeList::create(); // an index of another model
		QTRY_COMPARE(other->rowCount(), list->rowCount());
		QVERIFY(!list->data(other->index(0), 0).isValid());
	}

	// A successful remote configuration rebuilds; one that failed or was skipped does not.
	void configuringRebuildsOnSuccessOnly() {
		auto list = PayloadTypeList::create();
		auto reset = builtSpy(list.get());
		QTRY_COMPARE(reset->size(), 1);
		onSdk([] {
			auto model = CoreModel::instance();
			emit model->configuringStatus(sdk(), kestrova::ConfiguringState::Failed, "no answer");
			emit model->configuringStatus(sdk(), kestrova::ConfiguringState::Skipped, "");
			emit model->configuringStatus(sdk(), kestrova::ConfiguringState::Successful, "");
		});
		QTRY_COMPARE(reset->size(), 2);
		QTest::qWait(100);
		QCOMPARE(reset->size(), 2);
	}

	// A switch is held by the mirror until save(), which hands the latest value to the SDK.
	void switchReachesTheSdkOnSave() {
		auto list = PayloadTypeList::create();
		auto reset = builtSpy(list.get());
		QTRY_COMPARE(reset->size(), 1);
		auto opus = list->getAt<PayloadTypeCore>(0);
		auto sdkOpusEnabled = [] { return onSdk([] { return sdk()->getAudioPayloadTypes().front()->enabled(); }); };
		QSignalSpy changed(opus.get(), &PayloadTypeCore::changed);
		QSignalSpy enabledChanged(opus.get(), &PayloadTypeCore::enabledChanged);
		opus->save(); // never changed: nothing to hand over
		QVERIFY(opus->setProperty("enabled", true)); // the value it has
		QCOMPARE(changed.size(), 0);
		opus->setProperty("enabled", false);
		opus->setProperty("enabled", true);
		opus->setProperty("enabled", false);
		QCOMPARE(changed.size(), 3);
		QCOMPARE(opus->getEnabled(), false);
		QTest::qWait(50);
		QVERIFY(sdkOpusEnabled()); // not before save()
		opus->save();
		QTRY_VERIFY(!sdkOpusEnabled());
		QTest::qWait(50);
		QCOMPARE(enabledChanged.size(), 0); // the SDK's answer is what the mirror holds already
		// The next build reads the SDK again.
		emit list->lUpdate();
		QTRY_COMPARE(reset->size(), 2);
		QVERIFY(!list->getAt<PayloadTypeCore>(0)->getEnabled());
	}
};

KV_TEST(PayloadTypeListTest)
#include "tst_PayloadTypeList.moc"
