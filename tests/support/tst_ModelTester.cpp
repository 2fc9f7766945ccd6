// The model tester of the tests: a finding fails the running case, rows handed out as new wrappers compare by what
// they wrap, and the wrappers it reads are freed.
#include <QAbstractListModel>
#include <QPointer>
#include <QSharedPointer>
#include <QTest>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"

using kvtest::ModelTester;

namespace {

class Item : public QObject {
	Q_OBJECT
};

// A view's handle of an item, made at each read, as the entity lists do.
class Wrapper : public QObject {
	Q_OBJECT
	Q_PROPERTY(QObject *core READ core CONSTANT)
public:
	explicit Wrapper(QObject *core) : mCore(core) {
		++sLive;
	}
	~Wrapper() override {
		--sLive;
	}
	QObject *core() const {
		return mCore;
	}
	static inline int sLive = 0;

private:
	QObject *mCore;
};

class Rows : public QAbstractListModel {
public:
	explicit Rows(bool wrap) : mWrap(wrap) {
		for (int i = 0; i < 4; ++i)
			mItems << QSharedPointer<Item>::create();
	}
	int rowCount(const QModelIndex &parent = {}) const override {
		return parent.isValid() ? 0 : int(mItems.size());
	}
	QVariant data(const QModelIndex &index, int role) const override {
		if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
		QObject *item = mItems.at(index.row()).get();
		return QVariant::fromValue(mWrap ? static_cast<QObject *>(new Wrapper(item)) : item);
	}
	// Announces the row, then puts the item one row further: the rows after it are not what they were.
	void insert(int row, bool whereAnnounced) {
		beginInsertRows({}, row, row);
		mItems.insert(whereAnnounced ? row : row + 1, QSharedPointer<Item>::create());
		endInsertRows();
	}
	void remove(int row) {
		beginRemoveRows({}, row, row);
		mItems.removeAt(row);
		endRemoveRows();
	}

private:
	bool mWrap;
	QList<QSharedPointer<Item>> mItems;
};

} // namespace

class ModelTesterTest : public QObject {
	Q_OBJECT

private slots:
	void rowsAroundAChange_data() {
		QTest::addColumn<bool>("wrap");
		QTest::newRow("the items") << false;
		QTest::newRow("a new wrapper per read") << true;
	}
	// Insertions and removals done right: no finding, whether each read makes a new wrapper or not.
	void rowsAroundAChange() {
		QFETCH(bool, wrap);
		Rows rows(wrap);
		{
			ModelTester tester(&rows, wrap ? ModelTester::Data::FreshObjects : ModelTester::Data::Stable);
			rows.insert(2, true);
			rows.remove(1);
			rows.insert(0, true);
			QCOMPARE(rows.rowCount(), 5);
		}
		QCOMPARE(Wrapper::sLive, 0);
	}

	// A row put elsewhere than announced is a finding, which fails the case.
	void aFindingFailsTheCase() {
		Rows rows(true);
		ModelTester tester(&rows, ModelTester::Data::FreshObjects);
		QEXPECT_FAIL("", "the row after the insertion is not the one that was there", Continue);
		rows.insert(1, false);
	}
};

KV_TEST(ModelTesterTest)
#include "tst_ModelTester.moc"
