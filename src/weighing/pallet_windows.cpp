/*
 * Builds the main program's pallet windows: the packed list and the two weighing reports are plain
 * declarations that a generic ReportForm turns into windows. Each declaration carries its columns,
 * filters, footer and the function that fetches the rows. The packed list alone gets add, change
 * and delete actions on top, and these hand over to the kept pallet entry window or to the shared
 * delete step. The registration function ties the window classes to their builders, so it has to
 * run before any of these windows is opened by class name.
 */
#include "weighing/pallet_windows.h"

#include <QTableView>

#include "browse/keyed_actions.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "report_form/report_form.h"
#include "session/delete_question.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "weighing/barcode_lookup.h"
#include "weighing/label_screen.h"
#include "weighing/packed_pallet.h"
#include "weighing/packed_pallet_columns.h"
#include "weighing/packed_pallet_window.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_recipe_windows.h"
#include "weighing/pallet_reports.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_window_steps.h"
#include "weighing/price_checker_window.h"
#include "weighing/scale_transfer_window.h"

namespace zitra::weighing {

namespace {

using report_form::CodeRangeFilter;
using report_form::FooterCell;
using report_form::ReportDeclaration;

using Columns = QList<browse::BrowseColumn>;

// The packed list's columns, in the order shown: field, caption and, for figures, a number format.
// Dates, times and texts go without a format.
Columns packedListColumns() {
    const QString& w = kPalletWeightFormat;
    const QString& n = kPalletCountFormat;
    Columns columns{{"GIRISKODU", "Rizuv Kodu", n},
                    {"GIRISTARIHI", "Tartım Tarih"},
                    {"GIRISSAATI", "Tartım Saat"},
                    {"YUKLEMEFISNO", "Yükleme Fiş No", n},
                    {"YUKLEMETARIHI", "Yükleme Tarihi"},
                    {"KALITE", "KALITE"},
                    {"FMALADI", "Renk"}};
    // The weight columns come from packedPalletWeightColumns and stand between the colour and NET.
    // The list is therefore put together in three pieces, and their order here is the order on
    // screen.
    columns.append(packedPalletWeightColumns());
    columns.append(Columns{{"NET", "NET KG", w},
                           {"FIRKOD", "Müşteri  Kodu", n},
                           {"FIRMAADI", "Müşteri"},
                           {"UFIRMAADI", "Üretici / Müstahsil"},
                           {"BELGENO", "ÇKS Numarası"},
                           {"SERTIFIKA", "ÇKS Bilgisi"},
                           {"YUKFIRKOD", "Yük.Fir.Kod", n},
                           {"YUKFIRMAADI", "Yüklenen Firma"},
                           {"FARK", "Fire", w},
                           {"ACIKLAMA", "Aciklama"},
                           {"DEPOGIRISTARIHI", "Depo Giriş Tarihi"},
                           {"DEPOKODU", "Depo Kodu", n},
                           {"DEPOADI", "Depo Adı"},
                           {"DEPOGIRISSAATI", "Depo Giriş Saati"},
                           {"KALANGUN", "Depo K.Gün", n}});
    return columns;
}

// The same fields carry other captions than in the packed list, because they mean something else
// for raw goods: YUKLEMEFISNO is the tipping slip ("Döküm Fiş No") here and the loading slip
// there, and FIRMAADI is the exporter here and the customer there. A caption changed in one list
// should not be copied blindly to the other.
Columns rawReportColumns() {
    const QString& w = kPalletWeightFormat;
    const QString& n = kPalletCountFormat;
    return {{"GIRISKODU", "Rizuv Kodu", n},
            {"DEPOKODU", "Depo Kodu", n},
            {"DEPOADI", "Depo Adı"},
            {"DEPOGIRISTARIHI", "Depo Giriş Tarihi"},
            {"DEPOGIRISSAATI", "Depo Giriş Saati"},
            {"KALANGUN", "Kalan Gün", n},
            {"PLAKA", "Plaka"},
            {"KALITE", "Kalite"},
            {"YUKLEMETARIHI", "Döküm Tarihi"},
            {"YUKLEMEFISNO", "Döküm Fiş No", n},
            {"PALETNO", "Palet No"},
            {"PARTNO", "Parti No"},
            {"GIRISTARIHI", "Tarih"},
            {"GIRISSAATI", "Saat"},
            {"BARKODU", "Barkodu"},
            {"FIRMAADI", "İhracatçı"},
            {"UFIRMAADI", "Üretici"},
            {"SATICIADI", "Müşteri Temsilcisi"},
            {"BELGENO", "Parti /Belge"},
            {"BOY", "Boy"},
            {"MALKODU", "Stok Kodu"},
            {"MALADI", "Stok Adi"},
            {"CESIT", "Cesit"},
            {"ADET", "Kasa Sayisi", n},
            {"BURUT", "Bürüt KG", w},
            {"PALETDARA", "Palet Dara", w},
            {"KESIMCAVUSU", "Kesim Çavuşu"},
            {"KASADARA", "Kasa Dara", w},
            {"DARA", "Dara KG", w},
            {"NET", "1.NET KG", w},
            {"NET2", "2.NET KG", w},
            {"FARK", "Fire Kg", w},
            {"ACIKLAMA", "Aciklama"}};
}

// One counting cell first, then a sum for each name in `summed`, all in the weight format. The raw
// report, for example, counts PALETNO and sums eight fields, which makes nine cells.
QList<FooterCell> palletFooter(const QString& counted, QStringList summed) {
    QList<FooterCell> cells{{counted, FooterCell::Kind::Count}};
    for (const QString& field : summed) cells.append({field, FooterCell::Kind::Sum, kPalletWeightFormat});
    return cells;
}

// Codes picked from the stock list by KODU; the range is bounded by "0" and kHighCode20.
CodeRangeFilter stockCodes() {
    return {"stok", "Stok Kodu", false, 20, QStringLiteral("Tstoklist"), "KODU", "0", kHighCode20};
}
// One builder serves the exporter, producer and representative filters, since all three pick a
// FIRKOD from the same account list. Only key and caption differ; the pallet column each one
// searches is paired with it in palletReport.
CodeRangeFilter accountCodes(const char* key, const char* caption) {
    return {key,      caption, true,        14, QString::fromLatin1(shell::kAccountPickListClass),
            "FIRKOD", "0",     kHighAccount};
}
// A batch number has no list to pick from, so the list class and its code field stay empty and the
// range is typed.
CodeRangeFilter batchCodes() {
    return {"parti", "Parti No", false, 14, {}, {}, "0", kHighCode14};
}

// The part both reports share. The caller still has to add columns, footer and export settings,
// which differ between packed and raw pallets.
ReportDeclaration palletReport(const char* className, const char* caption, int kind) {
    ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(className);
    declaration.caption = QString::fromUtf8(caption);
    declaration.datasetName = QStringLiteral("RAPOR");
    declaration.fields = palletColumns();
    declaration.summaryFields = palletSummaryFields();
    declaration.templateFile = QStringLiteral("WRAPOR\\kantargirisraporu.prt");
    // Derived from the class name, so each report has a file of its own: kRawReportClass gives
    // "Tislenmemisstok.INI".
    declaration.iniName = declaration.className + QStringLiteral(".INI");
    // Each range pairs the filter the user sees with the pallet column it limits. Keeping both in
    // one entry stops the filters on screen and the query's conditions from drifting apart.
    std::vector<PalletRange> ranges{{stockCodes(), QStringLiteral("MALKODU")},
                                    {accountCodes("ihracatci", "İhracatçı"), QStringLiteral("FIRKOD")},
                                    {accountCodes("uretici", "Üretici"), QStringLiteral("UFIRKOD")}};
    // Only packed pallets can be narrowed by representative. It is added before the batch range,
    // so the batch stays the last filter in both reports.
    if (kind == kPackedPallet)
        ranges.push_back({accountCodes("temsilci", "M.Temsilcisi"), QStringLiteral("SATICIKODU")});
    ranges.push_back({batchCodes(), QStringLiteral("PARTNO")});
    // The date range goes in first and so leads the filters. It has no PalletRange, as it is not a
    // code range.
    declaration.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")});
    // The filters are copied out before `ranges` is moved into palletsByRanges below; after the
    // move the vector could no longer be relied on to hold them.
    for (const PalletRange& range : ranges) declaration.filters.push_back(range.filter);
    // The raw report lists in no requested order; the pallet number keeps it the same from run to run.
    declaration.list = palletsByRanges(
        kind, std::move(ranges),
        kind == kPackedPallet ? QStringLiteral("PALETNO, GIRISKODU") : QStringLiteral("GIRISKODU"));
    return declaration;
}

// The listed row the actions work on, or an empty map when nothing is listed. Callers have to
// expect the empty map.
QVariantMap currentListRow(report_form::ReportForm* form) {
    const QModelIndex index = form->grid()->currentIndex();
    const auto& rows = form->rows();
    if (rows.empty())
        return {};
    // Without a current cell the first row counts as chosen. A row index beyond the data is pulled
    // back to the last row: index 7 with five rows gives row 4.
    return rows[size_t(index.isValid() ? std::clamp(index.row(), 0, int(rows.size()) - 1) : 0)];
}

// Opens the entry window, or brings up the one already kept, and switches it between stored and
// new pallets. Because the window is kept, the mode has to be set on every call; it could still be
// in the mode of its last use. Null when the registry gave no window or one of another type.
PalletEntryWindow* openEntry(session::FormContext& context, bool stored) {
    QWidget* window = context.forms().openKept(QString::fromLatin1(kPalletEntryClass));
    auto* entry = dynamic_cast<PalletEntryWindow*>(window);
    if (entry)
        entry->setStoredMode(stored);
    return entry;
}

// The number is read from the list before the entry window opens. With an empty list the number is
// 0: the window still opens for stored pallets, but nothing is loaded into it.
void changeListed(session::FormContext& context, report_form::ReportForm* form) {
    const double number = numberOf(currentListRow(form), QStringLiteral("GIRISKODU"));
    if (PalletEntryWindow* entry = openEntry(context, true); entry && number > 0)
        entry->loadStored(number);
}

// Asks first and looks for the row afterwards, so the row deleted is the one current once the
// question has been answered.
void deleteListed(session::FormContext& context, report_form::ReportForm* form) {
    if (!session::confirmDelete(context.prompter()))
        return;
    const QVariantMap row = currentListRow(form);
    if (row.isEmpty())
        return;
    // The change counter comes from the listed row, not from a fresh read, so a pallet changed
    // since it was listed is refused. The list is read again only after a successful delete; a
    // refusal leaves the rows and the cursor where they were.
    if (deletePalletTelling(context, kPackedPallet, numberOf(row, QStringLiteral("GIRISKODU")),
                            row.value(QString::fromLatin1(db::kChangeCounterColumn))))
        form->list();
}

// The report form with its editing keys: Insert for a new pallet, F6 to change, F7 to delete. The
// handlers keep a reference to `context`, which must therefore outlive the form.
QWidget* packedListWindow(session::FormContext& context) {
    auto* form = new report_form::ReportForm(context, packedWeighingList());
    browse::addKeyedAction(form, QStringLiteral("Ekle"), QStringLiteral("addAction"), Qt::Key_Insert,
                           [&context] {
                               if (PalletEntryWindow* entry = openEntry(context, false))
                                   entry->offerNewPallet();
                           });
    browse::addKeyedAction(form, QStringLiteral("Değiştir"), QStringLiteral("changeAction"), Qt::Key_F6,
                           [&context, form] { changeListed(context, form); });
    browse::addKeyedAction(form, QStringLiteral("Sil"), QStringLiteral("deleteAction"), Qt::Key_F7,
                           [&context, form] { deleteListed(context, form); });
    // Must follow the addKeyedAction calls: the grid receives the actions the form has at this
    // moment, and one added to the form later would be missing from the grid.
    form->grid()->addActions(form->actions());
    // A double click does the same as F6 and shares its handler.
    ui::connect(form->grid(), &QTableView::doubleClicked, form,
                [&context, form] { changeListed(context, form); });
    return form;
}

}  // namespace

// Declares the list directly and not through palletReport, as it is narrowed by loading state and
// not by date and code ranges.
ReportDeclaration packedWeighingList() {
    ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(kPackedListClass);
    declaration.opening = session::Opening::Maximised;
    declaration.caption = QStringLiteral("Hazır Meyve Tartım Listesi");
    declaration.datasetName = QStringLiteral("RAPOR");
    declaration.fields = palletColumns();
    declaration.columns = packedListColumns();
    declaration.footer =
        palletFooter(QStringLiteral("GIRISKODU"), {"ADET", "BURUT", "DARA", "NET", "PALETDARA", "KASADARA"});
    report_form::OptionFilter loading{"durum", "", {"Tümü", "Yüklenen", "Kalan"}, 2};
    loading.listsWhenChosen = true;
    declaration.filters = {loading};
    // The key "durum" has to match the key of the option filter above, since the list function is
    // told by that name which filter holds the loading state.
    declaration.list = palletsByLoading(kPackedPallet, QStringLiteral("durum"), false);
    // A fixed name, unlike the reports, whose file name follows their class name.
    declaration.iniName = QStringLiteral("Thazirmalefisleri_1.INI");
    declaration.exportName = QStringLiteral("hazirtartilmispaletler");
    declaration.offersDesign = false;
    return declaration;
}

// Adds to the shared report what belongs to packed pallets. Passing kPackedPallet also brings in
// the representative filter and the order by PALETNO, then GIRISKODU.
ReportDeclaration packedWeighingReport() {
    ReportDeclaration declaration =
        palletReport(kPackedReportClass, "HAZIR MAL TARTIM RAPORU", kPackedPallet);
    declaration.columns = packedPalletColumns({true, "", true});
    declaration.footer =
        palletFooter(QStringLiteral("GIRISKODU"), {"ADET", "BURUT", "DARA", "NET", "PALETDARA", "KASADARA"});
    declaration.exportName = QStringLiteral("HAZIR MAL TARTIM");
    declaration.exportButtonCaption = QStringLiteral("Excel ");
    return declaration;
}

// The raw counterpart: no representative filter, and a footer that counts PALETNO where the packed
// report counts GIRISKODU, with NET2 and FARK summed as well.
ReportDeclaration rawWeighingReport() {
    ReportDeclaration declaration = palletReport(kRawReportClass, "İŞLENMEMİŞ TARTIM RAPORU", kRawPallet);
    declaration.columns = rawReportColumns();
    declaration.footer = palletFooter(
        QStringLiteral("PALETNO"), {"ADET", "BURUT", "DARA", "NET", "PALETDARA", "KASADARA", "NET2", "FARK"});
    declaration.exportName = QStringLiteral("İşlenmemiş Mal Raporu");
    declaration.exportButtonCaption = QStringLiteral("Excel Aktar");
    declaration.exportEntryCaption = QStringLiteral("Excel Aktar");
    return declaration;
}

// The class names used here are the keys by which windows are opened later; openEntry, for one,
// finds the entry window only through its registration below.
void registerMainProgramPalletWindows(session::FormRegistry& registry) {
    // Names the pallet entry window as the editor that belongs to the packed list.
    registry.declareListEditor(QString::fromLatin1(kPackedListClass), QString::fromLatin1(kPalletEntryClass));
    registry.registerForm(
        QString::fromLatin1(kPalletEntryClass),
        [](session::FormContext& ctx) { return createPalletEntryWindow(ctx); }, session::Opening::Maximised);
    // No opening is given here; the list's declaration carries Maximised itself. The raw report
    // and the entry window state it at registration.
    registry.registerForm(QString::fromLatin1(kPackedListClass),
                          [](session::FormContext& ctx) { return packedListWindow(ctx); });
    registry.registerForm(QString::fromLatin1(kPackedReportClass), [](session::FormContext& ctx) {
        return static_cast<QWidget*>(new report_form::ReportForm(ctx, packedWeighingReport()));
    });
    registry.registerForm(
        QString::fromLatin1(kRawReportClass),
        [](session::FormContext& ctx) {
            return static_cast<QWidget*>(new report_form::ReportForm(ctx, rawWeighingReport()));
        },
        session::Opening::Maximised);
    registerBarcodeLookup(registry, LookupCaptions::MainProgram);
    registry.registerForm(QString::fromLatin1(kScaleTransferClass),
                          [](session::FormContext& ctx) { return createScaleTransferWindow(ctx); });
    browse::declareListEditors(registry, recipeList());
    registry.registerForm(QString::fromLatin1(kRecipeListClass),
                          [](session::FormContext& ctx) { return createRecipeList(ctx); });
    // The recipe entry and, below, the label screen are registered with an argument type, so their
    // builders take a typed request besides the context.
    registry.registerForm<session::UGFatura_>(QString::fromLatin1(kRecipeEntryClass), createRecipeEntry);
    registry.registerForm<shell::LabelScreenRequest>(QString::fromLatin1(kLabelScreenClass),
                                                     createLabelScreen, session::Opening::Maximised);
    registry.registerForm(QString::fromLatin1(kPriceCheckerClass),
                          [](session::FormContext& ctx) { return createPriceCheckerWindow(ctx); });
}

}  // namespace zitra::weighing
