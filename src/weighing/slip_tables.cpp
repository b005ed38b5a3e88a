/*
 * Declares the two slip tables that are edited in place, fruit exits (kind 20) and material
 * vouchers (kind 21), and registers a form for each. A declaration holds the query for the rows,
 * the recalculation with the columns it yields, and the shown columns; declareColumns then derives
 * an editor for each shown column. It is built anew at each opening, because column widths and
 * stock names are read from the database at that moment, and is handed to a SlipListForm.
 */
#include "weighing/slip_tables.h"

#include "db/column_widths.h"
#include "text/source_text.h"
#include "weighing/slip_columns.h"
#include "weighing/slip_list_classes.h"
#include "weighing/slip_list_form.h"
#include "weighing/slip_recalc.h"

namespace zitra::weighing {

namespace {

using browse::BrowseColumn;
using browse::CellKind;
using browse::EditColumn;
using browse::SummaryCell;
using text::s;

// The text columns of the slip the tables show; every other shown column is a number.
const QStringList& textColumns() {
    // A text column added to a table must be named here too, otherwise declareColumns gives it a
    // decimal editor. The list is built on the first call and shared afterwards.
    static const QStringList columns{s("STOK"),       s("MUHURNO"),   s("PLAKA"),    s("FIRMAADI"),
                                     s("IRSALIYENO"), s("MALKODU"),   s("MALADI"),   s("BIRIM"),
                                     s("KASAADI"),    s("SATICIADI"), s("BOLGEADI"), s("ACIKLAMA"),
                                     s("ADISOYADI"),  s("TELEFON")};
    return columns;
}

// Dates and times stay as the gate stored them: a grid cell takes no date.
const QStringList& stampColumns() {
    static const QStringList columns{s("GIRISTARIHI"), s("GIRISSAATI"), s("CIKISTARIHI"), s("CIKISSAATI"),
                                     s("IRSALIYETARIHI")};
    return columns;
}

// `list.editing` must be set before the call, as it is dereferenced at once. One editor is added
// per given column, in the same order, so a field listed twice gets two.
void declareColumns(SlipListDeclaration& list, db::Database& db, const QList<BrowseColumn>& columns,
                    const QStringList& nameChoices) {
    SlipTableEditing& editing = *list.editing;
    list.columns = columns;
    for (const BrowseColumn& column : columns) {
        const QString& field = column.field;
        EditColumn edit{field};
        if (textColumns().contains(field)) {
            // The width comes from the stored column, so the editor's limit follows the table
            // definition.
            edit.width = db::columnWidth(db, s("kantargiris"), field);
        } else {
            // The stamp columns land here as well, not being text columns; they are made read-only
            // below, so their decimal editor takes no typing.
            edit.kind = CellKind::Decimal;
        }
        // The slip number is part of the key by which a slip is found again for writing, so it
        // must not be edited.
        edit.readOnly = field == QLatin1String("GIRISKODU") || stampColumns().contains(field);
        if (field == QLatin1String("STOK") || field == QLatin1String("MUHURNO"))
            edit.choices = {s("EVET"), s("HAYIR")};
        // The exit table passes no names, so its MALADI gets an empty list of choices.
        if (field == QLatin1String("MALADI"))
            edit.choices = nameChoices;
        editing.columns << edit;
    }
}

SlipListDeclaration exitTable(db::Database& db) {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kExitTableClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("GENEL MEYVE ÇIKIŞ TABLOSU");
    list.rows = [](db::Database& db, const QString& company) { return slipsOfType(db, company, 20); };
    // The kind here and the one in the rows query above must agree, since a slip is written by
    // company, number and kind. KASADARA counts as the tare of all crates in this table: BURUT
    // 5000, DARA 1500 and KASADARA 300 give NET 3200. The four named columns are those the
    // recalculation yields.
    list.editing =
        SlipTableEditing{20, {}, WeighbridgeSlipRecalc, {s("NET"), s("FIREKG"), s("FIRESIZ"), s("TUTAR")}};
    declareColumns(list, db,
                   slipColumns({"STOK",
                                "MUHURNO",
                                "GIRISKODU",
                                "GIRISTARIHI",
                                "GIRISSAATI",
                                "CIKISTARIHI",
                                "CIKISSAATI",
                                "PLAKA",
                                "FIRKOD",
                                "FIRMAADI",
                                "IRSALIYETARIHI",
                                "IRSALIYENO",
                                "MALKODU",
                                "MALADI",
                                "ADET",
                                "KASAMIKTARI",
                                "BURUT",
                                "DARA",
                                "KASADARA:Kasa Dara",
                                "NET",
                                "FIREORANI",
                                "FIREKG",
                                "FIRESIZ",
                                "FIYAT",
                                "TUTAR",
                                "KASAADI",
                                "KASAMIKTARI:Giren Kasa",
                                "CIKANKASA",
                                "SATICIADI:Kesim Çavuşu",
                                "BOLGEADI",
                                "ACIKLAMA",
                                "ADISOYADI:Şoförun Adı Soyadı",
                                "TELEFON:Şoförün Telefonu"}),
                   {});
    return list;
}

// Unlike the exit table this one needs the company at once, for the stock names offered in MALADI.
// The rows query takes its company when it is called.
SlipListDeclaration materialIntakes(db::Database& db, const QString& company) {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kMaterialIntakesClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("Malzeme Girişleri");
    list.rows = [](db::Database& db, const QString& company) { return slipsOfType(db, company, 21); };
    // KASADARA is the tare of one crate here. With KASADARA 2, KASAMIKTARI 100 and CIKANKASA 40,
    // the 60 crates left weigh 120, which goes to KASAKG, so KASAKG joins the computed columns.
    list.editing = SlipTableEditing{
        21, {}, crateCountRecalc, {s("NET"), s("KASAKG"), s("FIREKG"), s("FIRESIZ"), s("TUTAR")}, true};
    list.exportCommand = false;
    const QString& total = QStringLiteral("###,##0.#0");
    list.sums = {{s("NET"), SummaryCell::Kind::Sum, total},
                 {s("FIRESIZ"), SummaryCell::Kind::Sum, total},
                 {s("TUTAR"), SummaryCell::Kind::Sum, total},
                 {s("FIREKG"), SummaryCell::Kind::Sum, total}};
    // KASADARA is not among the shown columns although the recalculation needs it; the rows query
    // selects every column, so the row still carries it.
    declareColumns(list, db, slipColumns({"GIRISKODU",      "GIRISTARIHI",
                                          "GIRISSAATI",     "CIKISTARIHI",
                                          "CIKISSAATI",     "PLAKA",
                                          "FIRKOD",         "FIRMAADI",
                                          "IRSALIYETARIHI", "IRSALIYENO",
                                          "MALKODU",        "MALADI",
                                          "BIRIM",          "ADET:Adet",
                                          "BURUT",          "DARA",
                                          "KASAKG",         "NET",
                                          "FIREORANI",      "FIREKG",
                                          "FIRESIZ",        "FIYAT",
                                          "NAKLIYE",        "KOMISYON",
                                          "YUKLEME",        "TUTAR:Malzeme Bedeli",
                                          "KASAADI",        "KASAMIKTARI:Giren Kasa",
                                          "CIKANKASA",      "SATICIADI",
                                          "BOLGEADI",       "ACIKLAMA"}),
                   stockNames(db, company));
    return list;
}

}  // namespace

// The lambdas run when a form is opened, not at registration. Both dereference the context's
// database, so one must be there by then.
void registerSlipTables(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kExitTableClass), [](session::FormContext& ctx) -> QWidget* {
        return new SlipListForm(ctx, exitTable(*ctx.database()));
    });
    registry.registerForm(
        QString::fromLatin1(kMaterialIntakesClass), [](session::FormContext& ctx) -> QWidget* {
            return new SlipListForm(ctx, materialIntakes(*ctx.database(), ctx.sirketBilgileri().SIRKOD));
        });
}

}  // namespace zitra::weighing
