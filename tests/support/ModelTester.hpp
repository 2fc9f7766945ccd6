#pragma once

#include <QAbstractItemModelTester>
#include <memory>

class QIdentityProxyModel;

namespace kvtest {

// QAbstractItemModelTester that fails the running test on every finding. Our list models hand out objects under
// the display role, and many of them a new wrapper at each read; the tester reads the model through a view of it
// where each row's display value is the text of what the row stands for (the object, or the Core a wrapper holds),
// so that its checks of the rows around an insertion or a removal compare rows, not wrappers.
class ModelTester {
public:
	// How the model's rows read: the same object each time, or a new wrapper each time, which the views own and
	// the tester then frees once read.
	enum class Data { Stable, FreshObjects };
	explicit ModelTester(QAbstractItemModel *model, Data data = Data::Stable);
	~ModelTester();

private:
	static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
	std::unique_ptr<QIdentityProxyModel> mRows;
	std::unique_ptr<QAbstractItemModelTester> mTester;
};

} // namespace kvtest
