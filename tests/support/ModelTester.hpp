#pragma once

#include <QAbstractItemModelTester>
#include <memory>

namespace kvtest {

// QAbstractItemModelTester that fails the running test on every finding but one: our list models hand out
// objects under the display role, which the stock tester wants to be convertible to text.
class ModelTester {
public:
	// How the model's rows read: the same value each time, or a new object each time (a wrapper the views own),
	// which no read before a change can equal; the tester's neighbour checks around insertions and removals then
	// compare values that can never match, and only they are left out.
	enum class Data { Stable, FreshObjects };
	explicit ModelTester(QAbstractItemModel *model, Data data = Data::Stable);
	~ModelTester();

private:
	static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
	QtMessageHandler mPrevious = nullptr;
	std::unique_ptr<QAbstractItemModelTester> mTester;
	Data mData;
};

} // namespace kvtest
