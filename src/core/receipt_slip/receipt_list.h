#pragma once

#include <QDate>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <functional>
#include <utility>

#include "browse/browse_declaration.h"
#include "session/form_context.h"
#include "session/opening.h"
#include "session/sirket_bilgileri.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace zitra::ui {
class DateBox;
}

namespace zitra::browse {
class GridSummary;
class RowsModel;
}  // namespace zitra::browse

namespace zitra::receipt_slip {

// The keys of "Ekle", "Değiştir" and "İncele", each list's own: an entry without a key is in the pop-up menu
// only. Insert on a list whose "Ekle" is a submenu opens the submenu.
struct ListKeys {
    QKeySequence add;
    QKeySequence change;
    QKeySequence view;

    // Insert, Ctrl+D and Ctrl+I.
    static ListKeys all();
};

// One list of receipt lines: its table, type, columns, editor and refresh flag. The collection and payment
// lists are two declarations of it.
struct ReceiptListDeclaration {
    QString className;
    QString caption;
    session::Opening opening = session::Opening::AsDesigned;
    QString lineTable;
    double documentType = 0;
    QString listedCondition;  // written by the code: which lines the date range lists
    QList<browse::BrowseColumn> columns;
    QString editorClass;
    double session::TSirketBilgileri::*refreshFlag = nullptr;
    QString exportName;
    // The first date the list opens with, from today's.
    QDate (*firstDate)(const QDate& today) = nullptr;
    // Every line of the company in FISNO order, with no date range to choose.
    bool undated = false;
    // Who may open a slip with "Değiştir"; unset: the roles "S" and "A".
    bool (*mayChange)(const QString& role) = nullptr;
    // "Arama  Türü": caption and searched column, the one chosen at the start; empty: the receipts' four,
    // "Cari Ünvanı" chosen. An item without a column leaves the list as it is.
    QList<std::pair<QString, QString>> searchKinds;
    int searchKindAtStart = -1;
    // Set: the rows drawn by their values (the kind's colour).
    std::function<browse::RowStyle(const QVariantMap&)> rowStyle;
    // Set: "Ekle" is a submenu of these entries, each a new slip of its type.
    QList<std::pair<QString, double>> newKinds;
    ListKeys keys;
};

// The lines of a date range, a search over every line of the company, and "Ekle", "Değiştir", "İncele" and
// "Excele Aktar" in its menu. The receipt refreshes it when it closes.
class ReceiptList : public QWidget {
  public:
    ReceiptList(session::FormContext& ctx, ReceiptListDeclaration declaration, QWidget* parent = nullptr);
    ~ReceiptList() override;

    void refresh();
    const std::vector<QVariantMap>& rows() const;
    QTableView* grid() const { return grid_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void listRange();
    void search();
    void showRows(std::vector<QVariantMap> rows);
    void openEditor(bool existing, bool viewOnly, double newType = 0);
    QString iniName() const;

    session::FormContext& ctx_;
    ReceiptListDeclaration declaration_;
    browse::BrowseDeclaration browse_;
    browse::RowsModel* model_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* search_ = nullptr;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::GridSummary* footer_ = nullptr;
    bool searching_ = false;
};

// Registers the list under its class name.
void registerReceiptList(session::FormRegistry& registry, const ReceiptListDeclaration& declaration);

}  // namespace zitra::receipt_slip
