#include "ModelTester.hpp"

#include <QDebug>
#include <QIdentityProxyModel>
#include <QTest>
#include <atomic>

namespace kvtest {

namespace {

// The handler runs on whichever thread logs: what it reads is atomic.
std::atomic<QtMessageHandler> gPrevious = nullptr;
int gDepth = 0;

// The model as the tester reads it: the display role gives what a row stands for, as text.
class RowIdentities : public QIdentityProxyModel {
public:
	RowIdentities(QAbstractItemModel *model, ModelTester::Data data) : mData(data) {
		setSourceModel(model);
	}
	QVariant data(const QModelIndex &index, int role) const override {
		QVariant value = QIdentityProxyModel::data(index, role);
		if (role != Qt::DisplayRole || !value.isValid() || value.canConvert<QString>()) return value;
		if (!value.canConvert<QObject *>()) {
			// A value (a gadget, a map): its contents, as the debug stream writes them.
			QString text;
			QDebug(&text) << value;
			return text;
		}
		QObject *object = value.value<QObject *>();
		if (!object) return QStringLiteral("null");
		QObject *core = object->property("core").value<QObject *>();
		const QString identity = QStringLiteral("%1 %2")
		                             .arg(QString::fromLatin1(object->metaObject()->className()))
		                             .arg(quintptr(core ? core : object), 0, 16);
		// A wrapper made for this read: nobody else holds it.
		if (mData == ModelTester::Data::FreshObjects && core && !object->parent()) delete object;
		return identity;
	}

private:
	ModelTester::Data mData;
};

} // namespace

ModelTester::ModelTester(QAbstractItemModel *model, Data data) {
	if (gDepth++ == 0) gPrevious = qInstallMessageHandler(&ModelTester::handler);
	mRows = std::make_unique<RowIdentities>(model, data);
	mTester = std::make_unique<QAbstractItemModelTester>(mRows.get(),
	                                                     QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelTester::~ModelTester() {
	mTester.reset();
	mRows.reset();
	if (--gDepth == 0) qInstallMessageHandler(gPrevious);
}

void ModelTester::handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && message.startsWith("FAIL!"))
		QTest::qFail(qPrintable("model tester: " + message), context.file ? context.file : "", context.line);
	if (const QtMessageHandler previous = gPrevious.load()) previous(type, context, message);
}

} // namespace kvtest
