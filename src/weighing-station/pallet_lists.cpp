/*
 * Declares four windows over the weighed pallets, a list and a range report each for raw and
 * packed fruit, and registers their builders with the context. Each declaration starts from a
 * shared base that sets columns, footer and template by pallet kind; the caller then adds the
 * filters, the query that reads them and the settings file name. The two lists also get actions
 * that act on the current row: changing opens the matching weighing window through the form
 * registry's class names, deleting goes to the pallet store and then lists again.
 */
#include "weighing-station/pallet_lists.h"

#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "db/change_counter.h"
#include "db/database.h"
#include "db/db_error.h"
#include "report_form/report_form.h"
#include "session/delete_question.h"
#include "ui/guarded.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/station_forms.h"
#include "weighing/packed_pallet.h"
#include "weighing/packed_pallet_columns.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_reports.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_window_steps.h"

namespace zitra::station {

namespace {

using namespace report_form;

const QString& kWeight = weighing::kPalletWeightFormat;
const QString& kCount = weighing::kPalletCountFormat;
const QString& kHigh20 = weighing::kHighCode20;
const QString& kHigh14 = weighing::kHighCode14;

// The flag alters one caption only: GIRISTARIHI is headed "Paketleme Tarihi" in the report and
// "Giriş Tarihi" in the list. The field names and their order are the same in both.
QList<browse::BrowseColumn> rawColumns(bool report) {
    return {{"ANAGIRISKODU", "Kantar Giriş Kodu", kCount},
            {"GIRISKODU", "Rizuv Kodu", kCount},
            {"GIRISTARIHI", report ? "Paketleme Tarihi" : "Giriş Tarihi"},
            {"DEPOKODU", "Depo Kodu", kCount},
            {"DEPOADI", "Depo Adı"},
            {"DEPOGIRISTARIHI", "Depo Giriş Tarihi"},
            {"DEPOGIRISSAATI", "Depo Giriş Saati"},
            {"KALANGUN", "Depo Kaldığı Gün", kCount},
            {"YUKLEMEFISNO", "Döküm Fiş No", kCount},
            {"YUKLEMETARIHI", "Döküm Tarihi"},
            {"BARKODU", "Barkodu"},
            {"PLAKA", "Plaka"},
            {"KESIMCAVUSU", "Kesim Çavuşu"},
            {"SERTIFIKA", "Geldiği Yer"},
            {"PALETNO", "Palet No"},
            {"PARTNO", "Parti No"},
            {"FIRMAADI", "İhracatçı"},
            {"UFIRMAADI", "Üretici Firma"},
            {"MALKODU", "Stok Kodu"},
            {"MALADI", "Stok Adi"},
            {"CESIT", "Cesit"},
            {"BOY", "Boy"},
            {"ADET", "Kasa Sayisi", kCount},
            {"BURUT", "Bürüt KG", kWeight},
            {"PALETDARA", "Palet Dara", kWeight},
            {"KASADARA", "Kasa Dara", kWeight},
            {"DARA", "Dara KG", kWeight},
            {"NET", "1. NET KG", kWeight},
            {"NET2", "2. NET KG", kWeight},
            {"FARK", "Fire ", kWeight},
            {"ACIKLAMA", "Aciklama"}};
}

// Counts rows on the kind's own code column and sums the weights. Packed pallets get seven cells,
// one count and six sums; raw pallets get nine, since FARK and NET2 are summed for them alone.
QList<FooterCell> footer(bool raw) {
    QList<FooterCell> cells{{raw ? "ANAGIRISKODU" : "GIRISKODU", FooterCell::Kind::Count}};
    for (const char* field : {"ADET", "BURUT", "DARA", "NET", "PALETDARA", "KASADARA"})
        cells.append({QString::fromLatin1(field), FooterCell::Kind::Sum, kWeight});
    if (raw)
        for (const char* field : {"FARK", "NET2"})
            cells.append({QString::fromLatin1(field), FooterCell::Kind::Sum, kWeight});
    return cells;
}

CodeRangeFilter stockRange() {
    return {"stok", "Stok Kodu", false, 20, QString::fromLatin1(pickers::kStock), "KODU", {}, kHigh20};
}
// The caption is a parameter because the raw report calls this range "Cari Kodu" and the packed
// one "Cari Hesap". The key "cari" stays the same for both.
CodeRangeFilter accountRange(const QString& caption) {
    return {"cari", caption,         true, 14, QString::fromLatin1(pickers::kAccount), "FIRKOD",
            "0",    "99999999999999"};
}
CodeRangeFilter producerRange() {
    return {"satici", "Satıcı Kodu",   true, 14, QString::fromLatin1(pickers::kAccount), "FIRKOD",
            "0",      "99999999999999"};
}
// Names no pick list, unlike the stock and account ranges.
CodeRangeFilter batchRange() {
    return {"parti", "Parti No", false, 14, {}, {}, {}, kHigh14};
}

// Pairs each range filter with the pallet column it limits. The filters come from the same helpers
// the reports declare them with, so the keys agree; the account caption is left empty here because
// the report's own filter carries it. Pass `producer` as true only for a report that also declares
// producerRange().
std::function<ListResult(const ListRequest&)> listByRanges(int kind, bool producer) {
    std::vector<weighing::PalletRange> ranges{{stockRange(), QStringLiteral("MALKODU")},
                                              {accountRange({}), QStringLiteral("FIRKOD")}};
    if (producer)
        ranges.push_back({producerRange(), QStringLiteral("UFIRKOD")});
    ranges.push_back({batchRange(), QStringLiteral("PARTNO")});
    return weighing::palletsByRanges(kind, std::move(ranges), QStringLiteral("GIRISKODU"));
}

// Fills in what all four windows share. `filters`, `list` and `iniName` are not set here, so each
// caller has to add them.
ReportDeclaration base(const char* className, const char* caption, int kind, bool list) {
    ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(className);
    declaration.caption = QString::fromUtf8(caption);
    declaration.datasetName = QStringLiteral("RAPOR");
    declaration.fields = weighing::palletColumns();
    const bool raw = kind == weighing::kRawPallet;
    // The two column builders take opposite flags: rawColumns() asks whether this is the report,
    // hence `!list`, while the packed columns receive `list` as it is.
    declaration.columns =
        raw ? rawColumns(!list) : weighing::packedPalletColumns({list, "C.Özel Kodu", false});
    declaration.footer = footer(raw);
    declaration.summaryFields = weighing::palletSummaryFields();
    declaration.templateFile = QStringLiteral("WRAPOR\\kantargirisraporu.prt");
    declaration.exportName =
        raw ? QStringLiteral("islenmemitartilmispaletler") : QStringLiteral("hazirtartilmispaletler");
    return declaration;
}

}  // namespace

namespace {

// A list of the kind's pallets by their loading ("Tümü", "Yüklenen", "Kalan"), opening on `shownChoice`.
ReportDeclaration loadingList(const char* className, const char* caption, int kind, int shownChoice,
                              const char* iniName) {
    ReportDeclaration declaration = base(className, caption, kind, true);
    // `shownChoice` is a position in these three texts: 0 opens on "Tümü", 2 on "Kalan". The key
    // "durum" must match the one given to palletsByLoading() below, which reads the choice by it.
    declaration.filters = {OptionFilter{"durum", "", {"Tümü", "Yüklenen", "Kalan"}, shownChoice}};
    declaration.list = weighing::palletsByLoading(kind, QStringLiteral("durum"), true);
    declaration.iniName = QString::fromLatin1(iniName);
    return declaration;
}

}  // namespace

ReportDeclaration rawPalletList() {
    return loadingList(forms::kRawList, "İŞLENMEMİŞ TARTILAN PALETLER", weighing::kRawPallet, 0,
                       "Ttartifisleri.INI");
}

ReportDeclaration packedPalletList() {
    return loadingList(forms::kPackedList, "MEYVE TARTIM LİSTESİ", weighing::kPackedPallet, 2,
                       "hazirmalpalet.INI");
}

ReportDeclaration rawPalletReport() {
    ReportDeclaration declaration =
        base(forms::kRawReport, "İŞLENMEMİŞ MAL PALET TARTIM RAPORU", weighing::kRawPallet, false);
    declaration.filters = {DateRangeFilter{"Tarih  Aralığı"}, stockRange(), accountRange("Cari Kodu"),
                           producerRange(), batchRange()};
    // True because producerRange() is among the filters above; the packed report has no such
    // filter and passes false.
    declaration.list = listByRanges(weighing::kRawPallet, true);
    declaration.iniName = QStringLiteral("Tmeyvekalite_1.INI");
    return declaration;
}

ReportDeclaration packedPalletReport() {
    ReportDeclaration declaration =
        base(forms::kPackedReport, "MEYVE TARTIM RAPORU", weighing::kPackedPallet, false);
    declaration.filters = {DateRangeFilter{"Tarih  Aralığı"}, stockRange(), accountRange("Cari Hesap"),
                           batchRange()};
    declaration.list = listByRanges(weighing::kPackedPallet, false);
    declaration.iniName = QStringLiteral("Thazirmalraporu_1.INI");
    return declaration;
}

namespace {

// Uses the grid's row number directly as an index into rows(), so both must stay in the same
// order. With no current cell, or one past the end of the rows, the result is an empty map, which
// callers must expect.
QVariantMap currentRow(ReportForm* form) {
    const QModelIndex index = form->grid()->currentIndex();
    if (!index.isValid() || index.row() >= int(form->rows().size()))
        return {};
    return form->rows()[index.row()];
}

// "Değiştir": the pallet window on the current row's pallet, in "Eski Fiş".
void changeCurrent(session::FormContext& context, ReportForm* form, int kind) {
    const QVariantMap row = currentRow(form);
    // Taken before the window opens, so the pallet is the one that was current when the action
    // started.
    const double number = weighing::numberOf(row, QStringLiteral("GIRISKODU"));
    const char* className = kind == weighing::kRawPallet ? forms::kRawPallets : forms::kPackedPallet;
    QWidget* window = openStationForm(context, QString::fromLatin1(className));
    // The cast finds out which interface the opened window has; if it has neither, or is null,
    // nothing more happens. Stored mode is set before loading, and a number of 0 or less leaves
    // the window in that mode without loading a pallet.
    if (auto* raw = dynamic_cast<RawPalletWindow*>(window)) {
        raw->setStoredMode(true);
        if (number > 0)
            raw->loadStored(number);
    } else if (auto* packed = dynamic_cast<PackedPalletWindow*>(window)) {
        packed->setStoredMode(true);
        if (number > 0)
            packed->loadStored(number);
    }
}

void deleteCurrent(session::FormContext& context, ReportForm* form, int kind) {
    // The question comes first and the row is read only after the answer, so a yes with no current
    // row ends quietly at the empty check.
    if (!session::confirmDelete(context.prompter()))
        return;
    const QVariantMap row = currentRow(form);
    if (row.isEmpty())
        return;
    // The change counter is passed as it stood when the row was listed. The list is refreshed only
    // when the call returns true, otherwise the rows on screen stay as they are.
    if (weighing::deletePalletTelling(context, kind, weighing::numberOf(row, QStringLiteral("GIRISKODU")),
                                      row.value(QString::fromLatin1(db::kChangeCounterColumn))))
        form->list();
}

// Builds a list window with its keyed actions. The lambdas keep a reference to the context and a
// pointer to the form, so the context must outlive the window.
QWidget* listWindow(session::FormContext& context, ReportDeclaration declaration, int kind) {
    auto* form = new ReportForm(context, std::move(declaration));
    browse::addKeyedAction(form, QStringLiteral("Değiştir"), QStringLiteral("changeAction"), Qt::Key_F6,
                           [&context, form, kind] { changeCurrent(context, form, kind); });
    browse::addKeyedAction(form, QStringLiteral("Sil"), QStringLiteral("deleteAction"), Qt::Key_F7,
                           [&context, form, kind] { deleteCurrent(context, form, kind); });
    // Only the packed list offers adding. The window is put in non-stored mode explicitly, the
    // reverse of what changing a pallet does.
    if (kind == weighing::kPackedPallet)
        browse::addKeyedAction(
            form, QStringLiteral("Ekle"), QStringLiteral("addAction"), Qt::Key_Insert, [&context] {
                QWidget* window = openStationForm(context, QString::fromLatin1(forms::kPackedPallet));
                if (auto* packed = dynamic_cast<PackedPalletWindow*>(window))
                    packed->setStoredMode(false);
            });
    // Copies the form's actions as they are now, so this has to follow every addKeyedAction(); one
    // added later would be missing from the grid.
    form->grid()->addActions(form->actions());
    ui::connect(form->grid(), &QTableView::doubleClicked, form,
                [&context, form, kind] { changeCurrent(context, form, kind); });
    return form;
}

}  // namespace

// Registers builders only; no window is created until a class name is opened, and each builder
// then works with the context handed to it.
void registerPalletLists(session::FormContext& context) {
    session::FormRegistry& registry = context.forms();
    registry.registerForm(QString::fromLatin1(forms::kRawList), [](session::FormContext& ctx) {
        QWidget* window = listWindow(ctx, rawPalletList(), weighing::kRawPallet);
        // The downcast holds because listWindow() always returns a ReportForm.
        static_cast<ReportForm*>(window)->list();  // the raw list shows every pallet at once
        return window;
    });
    registry.registerForm(QString::fromLatin1(forms::kPackedList), [](session::FormContext& ctx) {
        return listWindow(ctx, packedPalletList(), weighing::kPackedPallet);
    });
    // The two reports are plain ReportForms made without listWindow(), so they lack its change,
    // delete and double-click handling.
    registry.registerForm(QString::fromLatin1(forms::kRawReport), [](session::FormContext& ctx) {
        return static_cast<QWidget*>(new ReportForm(ctx, rawPalletReport()));
    });
    registry.registerForm(QString::fromLatin1(forms::kPackedReport), [](session::FormContext& ctx) {
        return static_cast<QWidget*>(new ReportForm(ctx, packedPalletReport()));
    });
}

}  // namespace zitra::station
