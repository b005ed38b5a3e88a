#include "testing/hostile_input_walk.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace zitra::testing {
namespace {

// A document window in small: the line grid is entered only once the header names the account "120", and
// entering it gives it a blank line; a line's stock code "1" brings the card's name, any other code none.
class SmallDocument : public QWidget {
  public:
    SmallDocument() {
        auto* layout = new QVBoxLayout(this);
        account = new QLineEdit;
        account->setObjectName(QStringLiteral("FIRKOD"));
        next = new QLineEdit;
        next->setObjectName(QStringLiteral("ACIKLAMA"));
        grid = new Grid(*this);
        grid->setObjectName(QStringLiteral("lines"));
        grid->setModel(&model);
        grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Tip"), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı")});
        layout->addWidget(account);
        layout->addWidget(next);
        layout->addWidget(grid);
        connect(account, &QLineEdit::returnPressed, this, [this] {
            accountsTyped << account->text();
            if (account->text() == QLatin1String("120"))
                next->setFocus(Qt::TabFocusReason);
            else
                shown << QStringLiteral("Cari Kaydı Bulunamadı");
        });
        connect(&model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
            if (item->column() != 1 || filling)
                return;
            codesTyped << item->text();
            filling = true;
            model.setItem(item->row(), 2,
                          new QStandardItem(item->text() == QLatin1String("1") ? QStringLiteral("PORTAKAL")
                                                                               : QString()));
            filling = false;
            if (item->text() != QLatin1String("1"))
                shown << QStringLiteral("Stok Kaydı Bulunamadı");
        });
    }

    QStringList takeShown() {
        const QStringList taken = shown;
        shown.clear();
        return taken;
    }

    QStandardItemModel model;
    QLineEdit* account = nullptr;
    QLineEdit* next = nullptr;
    QTableView* grid = nullptr;
    QStringList shown;
    QStringList accountsTyped;
    QStringList codesTyped;
    bool filling = false;

  private:
    class Grid : public QTableView {
      public:
        explicit Grid(SmallDocument& document) : document_(document) {}

      protected:
        void focusInEvent(QFocusEvent* event) override {
            if (document_.account->text() != QLatin1String("120")) {
                document_.shown << QStringLiteral("Cari Hesap Kodu Boş");
                document_.account->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (document_.model.rowCount() == 0) {
                document_.filling = true;
                document_.model.appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
                document_.filling = false;
            }
            QTableView::focusInEvent(event);
        }

      private:
        SmallDocument& document_;
    };
};

TEST(HostileInputWalkTest, aGridWithoutALineIsGivenOneByTheSeedsCodesAfterTheHeaderFieldItAsksFor) {
    SmallDocument window;
    window.show();
    HostileInputWalk walk([&window] { return window.takeShown(); });
    walk.setSeedCodes({QStringLiteral("1"), QStringLiteral("120")});
    walk.walkWindow(QStringLiteral("SmallDocument"), &window);
    // The header was asked for first: the account field took the codes in turn until one was an account.
    ASSERT_GE(window.accountsTyped.size(), 2);
    EXPECT_EQ(window.accountsTyped.mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("120")}));
    // The code cell, not the first editable cell, took the seed's codes, the stock code first.
    ASSERT_FALSE(window.codesTyped.isEmpty());
    EXPECT_EQ(window.codesTyped.first(), QStringLiteral("1"));
    EXPECT_EQ(walk.linesGiven(), 1);
    EXPECT_EQ(walk.gridsWalked(), 1);
    // The line's cells were walked after: the code cell took the walk's texts too.
    EXPECT_TRUE(window.codesTyped.contains(QStringLiteral("O'NEIL")));
}

TEST(HostileInputWalkTest, aLineNoSeedCodeNamesIsTriedWithEveryCodeAndNotCountedAsGiven) {
    SmallDocument window;
    window.account->setText(QStringLiteral("120"));
    window.show();
    HostileInputWalk walk([&window] { return window.takeShown(); });
    walk.setSeedCodes({QStringLiteral("7"), QStringLiteral("8")});
    walk.walkWindow(QStringLiteral("SmallDocument"), &window);
    ASSERT_GE(window.codesTyped.size(), 2);
    EXPECT_EQ(window.codesTyped.mid(0, 2), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(walk.linesGiven(), 0);
    // The blank line it has is walked all the same.
    EXPECT_EQ(walk.gridsWalked(), 1);
}

TEST(HostileInputWalkTest, withoutSeedCodesAGridWithoutALineIsLeftAsItIs) {
    SmallDocument window;
    window.show();
    HostileInputWalk walk([&window] { return window.takeShown(); });
    walk.walkWindow(QStringLiteral("SmallDocument"), &window);
    EXPECT_EQ(window.model.rowCount(), 0);
    EXPECT_EQ(walk.gridsWalked(), 0);
}

// A quantity cell that reads the comma away, as a cell whose key rules drop the second mark does: "1.000,50"
// taken without a word as 1,0005. The walk says which cell showed what.
TEST(HostileInputWalkTest, aCellThatShowsAnotherFigureThanTheTypedOneFailsTheWalk) {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Miktar")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("0")));
    bool rewriting = false;
    QObject::connect(&model, &QStandardItemModel::itemChanged, [&](QStandardItem* item) {
        if (item->column() != 1 || rewriting)
            return;
        rewriting = true;
        QString text = item->text();
        text.remove(u',');
        text.replace(u'.', u',');
        item->setText(text);
        rewriting = false;
    });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("lines"));
    grid->setModel(&model);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    layout->addWidget(grid);
    window.show();
    HostileInputWalk walk([] { return QStringList(); });
    EXPECT_NONFATAL_FAILURE(walk.walkWindow(QStringLiteral("Faulty"), &window),
                            "lines column 1 given \"1.000,50\" shows \"1,00050\"");
}

}  // namespace
}  // namespace zitra::testing
