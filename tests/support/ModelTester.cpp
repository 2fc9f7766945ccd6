#include "ModelTester.hpp"

#include <QTest>
#include <atomic>

namespace kvtest {

// The handler runs on whichever thread logs: what it reads is atomic.
static std::atomic<QtMessageHandler> gPrevious = nullptr;
static int gDepth = 0;
static std::atomic<int> gFreshObjects = 0;

ModelTester::ModelTester(QAbstractItemModel *model, Data data) : mData(data) {
	if (gDepth++ == 0) gPrevious = qInstallMessageHandler(&ModelTester::handler);
	if (mData == Data::FreshObjects) ++gFreshObjects;
	mTester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelTester::~ModelTester() {
	mTester.reset();
	if (mData == Data::FreshObjects) --gFreshObjects;
	if (--gDepth == 0) qInstallMessageHandler(gPrevious);
}

void ModelTester::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && message.startsWith("FAIL!") &&
	    !message.contains("canConvert<QString>") &&
	    !(gFreshObjects > 0 && (message.contains("(c.last)") || message.contains("(c.next)"))))
		QTest::qFail(qPrintable("model tester: " + message), context.file ? context.file : "", context.line);
	if (const QtMessageHandler previous = gPrevious.load()) previous(type, context, message);
}

} // namespace kvtest
