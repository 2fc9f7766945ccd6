#include "ModelTester.hpp"

#include <QTest>

namespace kvtest {

static QtMessageHandler gPrevious = nullptr;
static int gDepth = 0;

ModelTester::ModelTester(QAbstractItemModel *model) {
	if (gDepth++ == 0) gPrevious = qInstallMessageHandler(&ModelTester::handler);
	mTester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelTester::~ModelTester() {
	mTester.reset();
	if (--gDepth == 0) qInstallMessageHandler(gPrevious);
}

void ModelTester::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && message.startsWith("FAIL!") &&
	    !message.contains("canConvert<QString>"))
		QTest::qFail(qPrintable("model tester: " + message), context.file ? context.file : "", context.line);
	if (gPrevious) gPrevious(type, context, message);
}

} // namespace kvtest
