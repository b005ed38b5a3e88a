/*
 * Lets the user split a line's quantity over the colours and sizes of its item and puts the result
 * into the editor's variant rows. variantEntryStep builds a matrix from the stock card, places the
 * existing split in it and moves it into a dialog whose table only mirrors that matrix. Typed text
 * goes from the cell to the matrix and comes back to the table with new totals. The editor's rows
 * change only in the handler that runs after an accepted close. variantSplitUntilEntered chains
 * such dialogs through the `done` callback instead of waiting in a loop.
 */
#include "documents/family/variant_entry_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/family/document_editor.h"
#include "documents/family/document_store.h"
#include "documents/family/variant_rows.h"
#include "documents/family/variant_split.h"
#include "format/number_text.h"
#include "session/prompter.h"
#include "ui/guarded.h"

namespace zitra::documents {

namespace {

QString quantityText(double value) {
    return format::formatNumber(value, 2);
}

// The quantities as a table: a row per colour (and the total row under two or more), a column per size (one
// "Miktar" column for an item of colours only) and the row totals.
class VariantEntryDialog : public QDialog {
  public:
    VariantEntryDialog(QWidget* parent, session::Prompter& prompter, VariantMatrix matrix, double quantity)
        : QDialog(parent), prompter_(prompter), matrix_(std::move(matrix)), quantity_(quantity) {
        setObjectName(QStringLiteral("TKirilimMiktarGirisi"));
        setWindowTitle(QStringLiteral("Variant Miktar Girişi"));
        // The dialog is opened with show() and nothing here deletes it by hand. Qt leaves this
        // deletion to the event loop, so the handler of `finished` can still read matrix() and
        // accepted().
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        // The sign is dropped for display only: a line of -5 shows 5, while okStep still compares
        // with -5 and so takes any total.
        auto* given = new QLabel(QStringLiteral("Girilen Miktar: ") + quantityText(std::abs(quantity_)));
        given->setObjectName(QStringLiteral("GirilenMiktar"));
        layout->addWidget(given);
        table_ = new QTableWidget(this);
        table_->setObjectName(QStringLiteral("DBGrid1"));
        layout->addWidget(table_);
        auto* ok = new QPushButton(QStringLiteral("Tamam (F2)"), this);
        ok->setObjectName(QStringLiteral("Tamam"));
        layout->addWidget(ok);
        ui::connect(ok, &QPushButton::clicked, this, [this] { okStep(); });
        auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
        ui::connect(f2, &QShortcut::activated, this, [this] { okStep(); });
        fill();
        // Connected only after fill(), whose new items and texts would otherwise reach cellTyped
        // while the table is half built.
        ui::connect(table_, &QTableWidget::itemChanged, this,
                    [this](QTableWidgetItem* item) { cellTyped(item); });
    }

  private:
    // With a single row the grand total would only repeat that row's own TOPLAM cell.
    bool hasTotalRow() const { return matrix_.rows() >= 2; }
    int totalColumn() const { return matrix_.columns() + 1; }

    // Column 0 holds the labels, columns 1 to columns() the quantities and the last one the row
    // totals. Two colours and three sizes give 3 rows by 5 columns, with the total row at index 2
    // and the total column at index 4. Every cell must get its item before showTotals() runs,
    // which uses the items without a null check.
    void fill() {
        const int rows = matrix_.rows() + (hasTotalRow() ? 1 : 0);
        table_->setRowCount(rows);
        table_->setColumnCount(matrix_.columns() + 2);
        QStringList titles{QStringLiteral("Variantlar")};
        for (const VariantName& size : matrix_.sizeNames)
            titles << (matrix_.sizes ? size.name : QStringLiteral("Miktar"));
        titles << QStringLiteral("TOPLAM");
        table_->setHorizontalHeaderLabels(titles);
        table_->verticalHeader()->hide();
        const auto fixedItem = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        for (int r = 0; r < matrix_.rows(); ++r) {
            const QString label =
                matrix_.colours ? matrix_.colourNames[std::size_t(r)].name : QStringLiteral("Toplam");
            table_->setItem(r, 0, fixedItem(label));
            for (int c = 0; c < matrix_.columns(); ++c)
                table_->setItem(
                    r, c + 1,
                    new QTableWidgetItem(quantityText(matrix_.quantities[std::size_t(r)][std::size_t(c)])));
            table_->setItem(r, totalColumn(), fixedItem({}));
        }
        if (hasTotalRow()) {
            const int last = matrix_.rows();
            table_->setItem(last, 0, fixedItem(QStringLiteral("Toplam")));
            for (int c = 0; c <= matrix_.columns(); ++c) table_->setItem(last, c + 1, fixedItem({}));
            QFont bold = table_->font();
            bold.setBold(true);
            for (int c = 0; c < table_->columnCount(); ++c) {
                table_->item(last, c)->setBackground(QColor(192, 192, 192));
                table_->item(last, c)->setForeground(Qt::black);
                table_->item(last, c)->setFont(bold);
            }
        }
        showTotals();
        table_->setCurrentCell(0, 1);
        table_->setFocus();
    }

    void cellTyped(QTableWidgetItem* item) {
        // Table column c is matrix column c - 1, so typing in column 2 changes quantities[r][1].
        // Labels and totals lie outside the matrix and must not be used as an index into it.
        if (filling_ || item->row() >= matrix_.rows() || item->column() < 1 ||
            item->column() > matrix_.columns())
            return;
        const auto typed = format::parseNumber(item->text());
        double& cell = matrix_.quantities[std::size_t(item->row())][std::size_t(item->column() - 1)];
        // Text that is no number leaves the cell as it was.
        if (typed)
            cell = *typed;
        // Runs after refused text too, which puts the old quantity back into the cell.
        showTotals();
    }

    // Rewrites the cells and totals from the matrix. setText() emits itemChanged, so filling_
    // keeps cellTyped from parsing the formatted text back into the matrix and entering this
    // method again.
    void showTotals() {
        filling_ = true;
        for (int r = 0; r < matrix_.rows(); ++r) {
            table_->item(r, totalColumn())->setText(quantityText(matrix_.rowTotal(r)));
            for (int c = 0; c < matrix_.columns(); ++c)
                table_->item(r, c + 1)->setText(
                    quantityText(matrix_.quantities[std::size_t(r)][std::size_t(c)]));
        }
        if (hasTotalRow()) {
            for (int c = 0; c < matrix_.columns(); ++c)
                table_->item(matrix_.rows(), c + 1)->setText(quantityText(matrix_.columnTotal(c)));
            table_->item(matrix_.rows(), totalColumn())->setText(quantityText(matrix_.total()));
        }
        filling_ = false;
    }

    void okStep() {
        // A cell still being typed is taken first.
        QWidget* typing = QApplication::focusWidget();
        // The F2 shortcut leaves the focus in the open cell editor, whose text has not reached the
        // matrix yet. commitData is protected in the table, hence the call by name. It runs at
        // once, and itemChanged hands the value to cellTyped before the total is checked below.
        if (typing && typing != table_ && table_->isAncestorOf(typing))
            QMetaObject::invokeMethod(table_, "commitData", Q_ARG(QWidget*, typing));
        if (const auto refusal = variantTotalRefusal(matrix_.total(), quantity_)) {
            prompter_.information(*refusal);
            return;
        }
        accepted_ = true;
        accept();
    }

  public:
    const VariantMatrix& matrix() const { return matrix_; }
    bool accepted() const { return accepted_; }

  private:
    session::Prompter& prompter_;
    // The dialog's own copy: typing changes it at once, but it reaches the editor only after an
    // accepted close, so Esc has nothing to undo.
    VariantMatrix matrix_;
    double quantity_ = 0;
    QTableWidget* table_ = nullptr;
    bool filling_ = false;
    bool accepted_ = false;
};

}  // namespace

void variantEntryStep(QWidget* parent, session::Prompter& prompter, DocumentEditor& editor, int row,
                      std::function<void(bool written)> done) {
    if (row < 0 || row >= int(editor.lines().size()))
        return;
    // Good only until the dialog is shown. The handler below captures the row index and looks the
    // line up again, since a reference into the lines could dangle by then.
    const DocRow& line = editor.lines()[std::size_t(row)];
    auto matrix = variantMatrixOf(editor.database(), editor.login().company, line.text("MALKODU"));
    if (!matrix) {
        prompter.information(QString::fromUtf8(kNoVariantsMessage));
        if (done)
            done(false);
        return;
    }
    placeVariantRows(*matrix, editor.variantRows(), line.num("SIRA"));
    auto* dialog = new VariantEntryDialog(parent, prompter, std::move(*matrix), line.num("MIKTAR"));
    // `finished` comes after Tamam and after Esc alike, so accepted() decides whether anything is
    // written. The editor is captured by reference and must outlive the dialog.
    ui::connect(dialog, &QDialog::finished, dialog, [dialog, &editor, row, done](int) {
        bool written = false;
        if (dialog->accepted() && row < int(editor.lines().size())) {
            writeVariantSplit(editor.variantRows(), dialog->matrix(), editor.lines()[std::size_t(row)],
                              newRow(editor.database(), editor.profile().variantTable));
            editor.markChanged();
            written = true;
        }
        if (done)
            done(written);
    });
    dialog->show();
}

void variantSplitUntilEntered(QWidget* parent, session::Prompter& prompter, DocumentEditor& editor, int row) {
    variantEntryStep(parent, prompter, editor, row, [parent, &prompter, &editor, row](bool) {
        if (row >= int(editor.lines().size()))
            return;
        const DocRow& line = editor.lines()[std::size_t(row)];
        const double sira = line.num("SIRA");
        const auto& rows = editor.variantRows();
        const bool entered =
            std::any_of(rows.begin(), rows.end(), [sira](const DocRow& r) { return r.num("SIRA") == sira; });
        // Judged by the rows and not by the flag passed to `done`. Esc over an earlier split ends
        // the chain, while a line of -5 accepted with all cells 0 has no row and is asked again.
        if (!entered && line.num("MIKTAR") != 0)
            variantSplitUntilEntered(parent, prompter, editor, row);
    });
}

}  // namespace zitra::documents
