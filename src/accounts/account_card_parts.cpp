/*
 * Shows an account's delivery addresses in an editable grid, with rows_ as the real data and the
 * grid as a view of it. Cell edits flow back into rows_ through cellChanged, and the card reads
 * the result through rows(). Adding touches memory alone, while deleting goes to the database
 * first and then to memory. After a change to the number of rows the grid is rebuilt, so grid row
 * n stays rows_[n].
 */
#include "accounts/account_card_parts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "session/delete_question.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

// The parent also serves as the connection's context, so the handler, which captures the page, is
// not run after the page is gone.
QPushButton* button(QWidget* parent, const char* caption, const char* name, std::function<void()> run) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    ui::connect(pushButton, &QPushButton::clicked, parent, std::move(run));
    return pushButton;
}

// The order ties three things together: the grid's columns, their header labels and the keys of an
// AddressRow. Column 6 is TELEFON1 and shows "Telefon 1"; a name inserted here needs a label at
// the same position.
const QStringList& addressGridColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "ADRES1 SEMT ILCE SEHIR ULKE YETKILI TELEFON1 TELEFON2 FAX "
                                           "EMAIL ACIKLAMA")
                                           .split(QLatin1Char(' '));
    return columns;
}

}  // namespace

AddressesPage::AddressesPage(session::FormContext& ctx, std::function<Account()> account, QWidget* parent)
    : QWidget(parent), ctx_(ctx), account_(std::move(account)) {
    grid_ = new QTableWidget(0, static_cast<int>(addressGridColumns().size()), this);
    grid_->setObjectName(QStringLiteral("sevkiyatAdresleri"));
    grid_->setHorizontalHeaderLabels({"Adres", "Semt", "İlçe", "Şehir", "Ülke", "Yetkili", "Telefon 1",
                                      "Telefon 2", "Fax", "E-Mail", "Açıklama"});
    grid_->verticalHeader()->hide();
    // Copies an edited cell into its row at once, so the card can save without reading the grid.
    ui::connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return;
        rows_[static_cast<std::size_t>(row)].insert(addressGridColumns().at(column),
                                                    grid_->item(row, column)->text());
    });
    ui::Column{grid_, ui::Row{button(this, "Sil", "sevkSil", [this] { removeCurrent(); }),
                              button(this, "Ekle", "sevkEkle", [this] { append(); }),
                              button(this, "Kaydet", "sevkKaydet", [this] { post(); }), ui::st}}
        .attachTo(this);
}

void AddressesPage::setRows(std::vector<AddressRow> rows) {
    rows_ = std::move(rows);
    show();
}

void AddressesPage::show() {
    // Filling the grid would otherwise fire cellChanged for each new item and write the displayed
    // text back over the typed values in rows_.
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        for (int column = 0; column < addressGridColumns().size(); ++column)
            grid_->setItem(
                row, column,
                new QTableWidgetItem(
                    rows_[static_cast<std::size_t>(row)].value(addressGridColumns().at(column)).toString()));
    }
}

void AddressesPage::append() {
    // Asked at the moment of adding, so the new address gets the code and name the card shows now,
    // not those from when the page was built.
    const Account account = account_();
    rows_.push_back(newAddress(ctx_.sirketBilgileri().SIRKOD, account.code, account.name,
                               ctx_.sirketBilgileri().UserName));
    show();
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    grid_->setFocus();
}

void AddressesPage::post() {
    // The edit in progress reached its row when the button took the focus; the card's save writes it.
    append();
}

void AddressesPage::removeCurrent() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (!session::confirmDelete(ctx_.prompter()))
        return;
    const AddressRow& address = rows_[static_cast<std::size_t>(row)];
    try {
        // The database goes first: if it refuses, the row stays in memory and on screen. The
        // change counter read with the row goes along, so a row changed elsewhere in the meantime
        // ends in the stale window message.
        deleteAddress(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, account_().code,
                      address.value(QStringLiteral("SIRANO")),
                      address.value(QString::fromLatin1(db::kChangeCounterColumn)));
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // The address reference taken above points into this vector and must not be used after this
    // line.
    rows_.erase(rows_.begin() + row);
    show();
    grid_->setFocus();
}

}  // namespace zitra::accounts
