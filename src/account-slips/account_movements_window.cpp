/*
 * Shows an account's ledger rows in a read-only window, with debit, credit and balance totals
 * under the grid. The registered factory builds the window from the account record handed in, and
 * the constructor does all the work: it lays out the widgets, reads the movements using the
 * wording table, adds user names, then fills the totals and the grid. Nothing is read again
 * afterwards, so a window shows the ledger as it stood on opening. The wording table and the
 * totals calculation are free functions that need no window.
 */
#include "account-slips/account_movements_window.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <any>
#include <cmath>

#include "accounts/account_classes.h"
#include "browse/rows_model.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::account_slips {

namespace {

using text::s;

using format::kAmountMask;

// Ten-thousandths of an amount, the sum rounded to the unit after each addition, ties to even, through the
// money's checked conversion: a stored figure out of range is refused, never wrapped.
qint64 units(double amount) {
    return money::checkedMoney(amount, "Tutar").units();
}

browse::BrowseDeclaration gridDeclaration() {
    browse::BrowseDeclaration list;
    list.table = s("carihareket");
    list.columns = {{s("TARIH"), s("Tarih")},
                    {s("BELGENO"), s("Belge No")},
                    {s("ISLEMTURU"), s("İşlem Türü")},
                    {s("MAKNO"), s("Mak.No")},
                    {s("BORC"), s("Borc"), kAmountMask},
                    {s("ALACAK"), s("Alacak"), kAmountMask},
                    {s("DBORC"), s("Döv.Borç"), kAmountMask},
                    {s("DALACAK"), s("Döv.Alacak"), kAmountMask},
                    {s("DTURU"), s("Döv.Türü")},
                    {s("ACIKLAMA"), s("Açıklama")},
                    {s("TURU"), s("Türü")},
                    {s("VADETARIHI"), s("Vade Tarihi")},
                    {s("KULADI"), s("Kullanıcı")}};
    // The field list is derived from the columns, so a new column needs adding only above and both
    // keep the same order.
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

// A view of one account's movements, filled once by its constructor. The boxes and the grid take
// no edits, and the model belongs to the window through its Qt parent.
class MovementsWindow : public QWidget {
  public:
    MovementsWindow(session::FormContext& ctx, const QVariantMap& account)
        : ctx_(ctx), list_(gridDeclaration()) {
        setObjectName(s(accounts::kMovementsClass));
        setWindowTitle(s("Cari Hesap Hareketleri"));
        // Closing destroys the window, so a pointer to it must not be used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        // A record without FIRKOD reads as 0 here, and the same value, truncated, selects the
        // ledger rows below.
        auto* code = new QLineEdit(format::formatMask(account.value(s("FIRKOD")).toDouble(), {}));
        code->setObjectName(s("Edit1"));
        auto* name = new QLineEdit(account.value(s("FIRMAADI")).toString());
        name->setObjectName(s("Edit2"));
        auto* grid = new QTableView;
        grid->setObjectName(s("cxGrid1"));
        model_ = new browse::RowsModel(list_, this);
        grid->setModel(model_);
        ui::makeReadOnlyRowGrid(grid);
        const auto total = [](const char* objectName) {
            auto* edit = new QLineEdit;
            edit->setObjectName(s(objectName));
            return edit;
        };
        QLineEdit* debit = total("BORC");
        QLineEdit* credit = total("ALACAK");
        QLineEdit* balance = total("BAKIYE");
        auto* side = new QLabel;
        side->setObjectName(s("side"));
        for (QLineEdit* edit : {code, name, debit, credit, balance}) edit->setReadOnly(true);
        using namespace ui;
        Column{
            Row{Form{s("Cari Kodu"), code}, Form{s("Cari Ünvanı"), name}}, grid,
            Group{s("Cari  Hesap Hareket Toplamları"),
                  {Row{Form{s("Borç"), debit}, Form{s("Alacak"), credit}, Form{s("Bakiye"), balance}, side}}}}
            .attachTo(this);
        auto* quit = new QAction(s("Çıkış Esc"), this);
        quit->setShortcut(Qt::Key_Escape);
        ui::connect(quit, &QAction::triggered, this, &QWidget::close);
        // The action has to be added to the window itself: that makes Escape work here and puts
        // the entry in the context menu, which is built from the window's actions.
        addAction(quit);
        setContextMenuPolicy(Qt::ActionsContextMenu);

        // Declared outside the try so that a failure keeps what was already read. If the movements
        // query fails the list stays empty; if only the user query fails, the movements are still
        // shown, without user names.
        std::vector<QVariantMap> rows;
        try {
            // The code is cut to a whole number for the query, so 120.7 would look up account 120.
            rows = accounts::accountMovements(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                              std::trunc(account.value(s("FIRKOD")).toDouble()),
                                              movementWording());
            // The data module's user list: the company's users by code.
            const auto users =
                ctx_.database()->rows(QStringLiteral("SELECT KODU, ADI FROM user WHERE SIRKOD = ?"),
                                      {ctx_.sirketBilgileri().SIRKOD});
            // Codes are compared as text, so a number in one table matches the same digits stored
            // as a string in the other. A row whose user is not found gets no KULADI, and with
            // duplicate codes the last user read wins.
            for (QVariantMap& row : rows)
                for (const QVariantMap& user : users)
                    if (user.value(s("KODU")).toString() == row.value(s("USER")).toString())
                        row.insert(s("KULADI"), user.value(s("ADI")));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        // Without rows the total boxes and the side label stay blank instead of showing zeros.
        if (!rows.empty()) {
            const MovementTotals totals = movementTotals(rows);
            debit->setText(format::formatMask(totals.debit, kAmountMask));
            credit->setText(format::formatMask(totals.credit, kAmountMask));
            balance->setText(format::formatMask(totals.balance, kAmountMask));
            side->setText(totals.side);
        }
        // The count is taken first because the rows are moved into the model on the next line and
        // must not be used after it.
        const int count = static_cast<int>(rows.size());
        model_->setRows(std::move(rows));
        // The last row is selected once the model holds the rows; an empty list has no row to
        // select.
        if (count > 0)
            grid->selectRow(count - 1);
        grid->setFocus();
    }

  private:
    session::FormContext& ctx_;
    browse::BrowseDeclaration list_;
    browse::RowsModel* model_ = nullptr;
};

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The third value of an entry is the side, true for debit. A cancellation takes the
// side opposite to its document: a sales invoice, 20, is a debit and its cancellation, 42, a
// credit.
const std::vector<accounts::MovementWording>& movementWording() {
    constexpr bool debit = true;
    constexpr bool credit = false;
    // clang-format off
    static const std::vector<accounts::MovementWording> wording{
        {1, "DEVİR", credit}, {2, "DEVİR", debit}, {3, "VİRMAN", credit}, {4, "VİRMAN", debit},
        {10, "ALIŞ FATURASI", credit}, {11, "ALIŞ İADE FATURASI", debit},
        {20, "SATIŞ FATURASI", debit}, {21, "SATIŞ İADE FATURASI", credit},
        {22, "TAHSİLAT GİRİŞİ ", credit}, {23, "TEDİYE GİRİŞİ /ÖDEME GİRİŞİ", debit},
        {24, "ALACAK DEKONTU GİRİŞİ", credit}, {25, "BORÇ DEKONTU GİRİŞİ", debit},
        {26, "CARİ HESABA ÇEK ÇIKIŞI", debit}, {27, "ÇEK GİRİŞİ", credit},
        {28, "CARİ HESABA SENET ÇIKIŞI", debit}, {29, "SENET GİRİŞİ", credit}, {30, "SENET ÇIKIŞI", debit},
        {40, "ÇEK İPTALİ", debit}, {41, "ÇEK İPTALİ", credit},
        {42, "SATIŞ FATURA İPTALİ", credit}, {43, "ALIŞ FATURA İPTALİ", debit},
        {44, "SATIŞ İADE FATURA İPTALİ", debit}, {45, "ALIŞ İADE FATURA İPTALİ", credit},
        {46, "SENET İPTAL", debit}, {47, "SENET İPTAL", credit},
        {50, "KREDİ KARTI TAHSİLATI", credit}, {51, "KREDİ KARTI İLE ÖDEME", debit},
        {52, "GELEN HAVALE", credit}, {53, "GÖNDERİLEN HAVALE", debit},
        {70, "KESİLEN HİZMET FATURASI", debit}, {71, "ALINAN HİZMET FATURASI", credit},
        {72, "BORC DEKONTU", debit}, {73, "ALACAK DEKONTU", credit}, {80, "ÇEK ÇIKIŞI", debit},
        {100, "PERAKENDE SATIŞ FİŞİ", debit}, {200, "BAHÇEDEN GİRİŞ", credit},
        {224, "ALIŞ FİŞİ", credit}, {225, "SATIŞ FİŞİ", debit},
    };
    // clang-format on
    return wording;
}

// Sums in whole ten-thousandths so that binary fractions do not build up over many rows. Debits of
// 100.25 and 50 against a credit of 200 give 1502500 and 2000000 units, so the balance is 49.75 on
// side "A". A missing or null amount counts as 0.
MovementTotals movementTotals(const std::vector<QVariantMap>& rows) {
    qint64 debit = 0;
    qint64 credit = 0;
    for (const QVariantMap& row : rows) {
        debit += units(row.value(s("BORC")).toDouble());
        credit += units(row.value(s("ALACAK")).toDouble());
    }
    MovementTotals totals;
    totals.debit = static_cast<double>(debit) / 10000.0;
    totals.credit = static_cast<double>(credit) / 10000.0;
    // The balance is taken from the integer sums, so equal sides give exactly 0; the sign is
    // dropped here and survives only in the side letter.
    totals.balance = static_cast<double>(std::llabs(debit - credit)) / 10000.0;
    totals.side = debit > credit ? s("B") : debit < credit ? s("A") : QString();
    return totals;
}

// The factory receives the account as a pointer while the window takes a reference, so the pointer
// passes through orEmpty first. Qt frees the window on close, not the caller.
void registerMovementsWindow(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(s(accounts::kMovementsClass),
                                       [](session::FormContext& ctx, const QVariantMap* account) -> QWidget* {
                                           return new MovementsWindow(ctx, session::orEmpty(account));
                                       });
}

}  // namespace zitra::account_slips
