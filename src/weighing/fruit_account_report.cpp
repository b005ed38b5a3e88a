/*
 * Declares the statement of one account's fruit slips, and supplies the code that edits, recounts
 * and re-rates those slips from the same window. The list callback turns the panel's values into
 * one filter and runs the slip query and the totals query with it. Row commands receive only a
 * context and a row, so they find the open window through the form registry and ask it to list
 * again after a successful write. Cell edits take another path: the write callback stores them and
 * reports a stale window by its return value.
 */
#include <QHash>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "report_form/filter_panel.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "weighing/fruit_report_forms.h"
#include "weighing/fruit_report_parts.h"
#include "weighing/slip_columns.h"
#include "weighing/slip_list_classes.h"
#include "weighing/slip_rows.h"

namespace zitra::weighing::reports {

namespace {

using report_form::ListRequest;
using report_form::ListResult;
using report_form::ReportDeclaration;
using text::s;

FruitAccountFilter accountFilterOf(const report_form::FilterValues& values, const QString& company) {
    const report_form::Range stock = values.range(s("stock"));
    return {company,
            values.range(s("account")).from.trimmed().toDouble(),
            {values.from, values.to},
            {stock.from, stock.to},
            values.option(s("nak")) == 0};
}

// The cast gives null when there is no such form or it is of another type, so each caller tests
// the pointer before using it.
report_form::ReportForm* fruitAccountWindow(session::FormContext& ctx) {
    return dynamic_cast<report_form::ReportForm*>(
        ctx.forms().latest(QString::fromLatin1(kFruitAccountReportClass)));
}

// Enter on a slip: recomputed from the stored row by the crate-counting formula and stored, then the list
// and its totals read again.
void recountCurrent(session::FormContext& ctx, const QVariantMap& row) {
    try {
        recountSlip(*ctx.database(), ctx.sirketBilgileri().SIRKOD, row);
    } catch (const db::StaleWindow&) {
        // Nothing is listed again on this path, so the message is the only thing the user sees
        // happen.
        ctx.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        return;
    }
    // The slip came in as an argument, so the window is needed only for reading the list again;
    // without one the stored recount still stands.
    if (report_form::ReportForm* window = fruitAccountWindow(ctx))
        window->list();
}

// "Hesapla": the new waste rate on every listed slip.
void applyNewWasteRate(session::FormContext& ctx, const QVariantMap&) {
    // The row argument is ignored here: both the rate and the slips come from the window, so
    // without a window there is nothing to apply.
    report_form::ReportForm* window = fruitAccountWindow(ctx);
    if (!window)
        return;
    const double rate = window->filters()->values().range(s("fire")).from.trimmed().toDouble();
    if (rate == 0) {
        ctx.prompter().information(s("Fire Oranı Alanı Boş"));
        return;
    }
    // A negative rate is dropped without a message and no slip is touched.
    if (rate < 0)
        return;
    try {
        applyWasteRate(*ctx.database(), ctx.sirketBilgileri().SIRKOD, window->rows(), rate);
    } catch (const db::StaleWindow&) {
        ctx.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        return;
    }
    window->list();
}

}  // namespace

ReportDeclaration fruitAccountReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kFruitAccountReportClass);
    d.caption = s("Meyve Hesap Özeti");
    // This field sits in the filter panel but does not narrow the list: accountFilterOf leaves it
    // out and only applyNewWasteRate reads it, under the same key.
    report_form::CodeRangeFilter rate;
    rate.key = s("fire");
    rate.caption = s("Yeni Fire Oranı");
    rate.single = true;
    rate.numeric = true;
    rate.maxLength = 3;
    d.filters = {accountCode(), yearToDate(), stockRange("stock", "Malzeme Kodu", 20), transportOption(),
                 rate};
    d.datasetName = s("CARIHART");
    d.columns = slipColumns({"GIRISKODU",      "GIRISTARIHI",
                             "GIRISSAATI",     "CIKISTARIHI",
                             "CIKISSAATI",     "PLAKA",
                             "FIRKOD",         "FIRMAADI",
                             "IRSALIYETARIHI", "IRSALIYENO",
                             "MALKODU",        "MALADI",
                             "BURUT",          "DARA",
                             "KASAKG",         "NET",
                             "FIREORANI",      "FIREKG",
                             "FIRESIZ",        "FIYAT",
                             "NAKLIYE",        "KOMISYON",
                             "YUKLEME",        "TUTAR:Malzeme Bedeli",
                             "KASAADI",        "KASAMIKTARI:Giren Kasa",
                             "CIKANKASA",      "SATICIADI",
                             "BOLGEADI",       "ACIKLAMA"});
    // FISTUR has no column, yet the write callback needs it from the stored row, where it
    // identifies the slip together with GIRISKODU.
    d.fields = fieldsOf(d.columns, {s("FISTUR"), s("KASADARA"), s("SIRKOD")});
    d.footer = {sumCell("BURUT", kSlipWeightMask),   sumCell("DARA", kSlipWeightMask),
                sumCell("NET", kSlipWeightMask),     sumCell("FIREKG", kSlipWeightMask),
                sumCell("FIRESIZ", kSlipWeightMask), sumCell("TUTAR", kSlipFigureMask)};
    d.summaryFields = {s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI"), s("CARIHESAPADI"), s("CARIKODU")};
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("TOPLAMLAR");
    d.totalsColumns = {{s("NETYUKLENEN"), s("Net Yük."), kSlipWeightMask},
                       {s("FIREKG"), s("Fire KG"), kSlipWeightMask},
                       {s("FIRESIZ"), s("Firesiz Net"), kSlipWeightMask},
                       {s("MEYVETOPLAMI"), s("Hammade Tutarı"), kSlipFigureMask},
                       {s("ODEMETOPLAM"), s("Ödeme Tutarı"), kSlipFigureMask},
                       {s("ODENENNAKLIYE"), s("Ödenen Nakliye"), kSlipFigureMask},
                       {s("KALANHESAP"), s("Bakiye"), kTotalMask},
                       {s("DURUM"), s("B/A"), {}}};
    d.totalsFields = fieldsOf(d.totalsColumns);
    d.list = [](const ListRequest& request) {
        const report_form::Range account = request.filters.range(s("account"));
        // Checked on the trimmed text before any query, because a blank code would otherwise be
        // converted to account 0.
        if (account.from.trimmed().isEmpty())
            throw report_form::ListRefused{s("Cari Hesap Belirtmelisiniz")};
        const FruitAccountFilter filter = accountFilterOf(request.filters, companyOf(request));
        ListResult result;
        result.rows = fruitAccountSlips(request.db, filter);
        result.totals = {fruitAccountTotals(request.db, filter)};
        result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {s("BASLANGICTARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to},
                          {s("CARIHESAPADI"), account.name},
                          {s("CARIKODU"), account.from.trimmed()}};
        return result;
    };
    // The slips are corrected in place; dates, times and the slip number stay as the gate stored them.
    // The text columns with their widths in the slip table.
    const QHash<QString, int> texts{{s("PLAKA"), 20},      {s("FIRMAADI"), 200}, {s("IRSALIYENO"), 20},
                                    {s("MALKODU"), 20},    {s("MALADI"), 100},   {s("KASAADI"), 100},
                                    {s("SATICIADI"), 100}, {s("BOLGEADI"), 100}, {s("ACIKLAMA"), 200}};
    // These columns can be seen but not typed into. FIRKOD is among them while FIRMAADI stays
    // editable, and GIRISKODU must stay fixed because it is part of the key used for writing.
    const QStringList fixed{s("GIRISKODU"),  s("GIRISTARIHI"),    s("GIRISSAATI"), s("CIKISTARIHI"),
                            s("CIKISSAATI"), s("IRSALIYETARIHI"), s("FIRKOD")};
    report_form::RowEditing editing;
    QStringList editable;
    // A column found in texts takes its width from there, and any other becomes a decimal cell. So
    // PLAKA is an editable text of width 20, NET an editable decimal, and GIRISTARIHI, though it
    // falls into the decimal branch, is read-only through fixed. A new text column must be entered
    // in texts.
    for (const browse::BrowseColumn& column : d.columns) {
        browse::EditColumn cell{column.field};
        if (texts.contains(column.field))
            cell.width = texts.value(column.field);
        else
            cell.kind = browse::CellKind::Decimal;
        cell.readOnly = fixed.contains(column.field);
        if (!cell.readOnly)
            editable << column.field;
        editing.columns << cell;
    }
    // The editable names are captured by value because the callback outlives this function. An
    // empty optional means the write went through, a text is the message for the user.
    editing.write = [editable](session::FormContext& ctx, const QVariantMap& stored,
                               const QVariantMap& typed) -> std::optional<QString> {
        try {
            // The key is taken from the stored row and not from the typed one, so an edit cannot
            // be steered to another slip.
            writeSlipColumns(*ctx.database(), ctx.sirketBilgileri().SIRKOD,
                             stored.value(s("FISTUR")).toDouble(), stored.value(s("GIRISKODU")).toDouble(),
                             stored, typed, editable);
        } catch (const db::StaleWindow&) {
            return db::staleWindowMessage();
        }
        return std::nullopt;
    };
    d.rowEditing = editing;
    d.rowCommands = {{s("Satırı Hesapla"), s("SatiriHesapla"), Qt::Key_Return, recountCurrent},
                     {s("Hesapla"), s("Hesapla"), {}, applyNewWasteRate}};
    d.templateFile = s("WRAPOR\\malzemehesapozeti.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    return d;
}

}  // namespace zitra::weighing::reports
