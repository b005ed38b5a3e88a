/*
 * Lists the company's stock items within a PLU range and a department range, and exports the
 * listed rows as a product file for a shop scale. The declaration ties filters, query and grid to
 * a generic report form, and the window adds its own export button to that form. A click turns the
 * form's rows into ScaleItem values, has them encoded for the chosen model and writes the bytes to
 * the file the user picks. The export runs no query of its own, so the column names must agree
 * between the query, the declaration and the row conversion.
 */
#include "weighing/scale_transfer_window.h"

#include <QBoxLayout>
#include <QDir>
#include <QPushButton>

#include "browse/keyed_actions.h"
#include "db/database.h"
#include "files/whole_file.h"
#include "report_form/filter_panel.h"
#include "report_form/report_form.h"
#include "settings/program_folder.h"
#include "ui/guarded.h"
#include "weighing/scale_file.h"

namespace zitra::weighing {

namespace {

const QString kNothingListed = QStringLiteral("Ekranda Yazdırılacak  Bilgi yok");

// The value behind a choice is the model's index in scaleModels(), and the record layouts test
// that same number. The order of that list is therefore part of the file format: an entry moved to
// another place gets another model's layout.
std::vector<report_form::Choice> modelChoices(session::FormContext&) {
    std::vector<report_form::Choice> choices;
    for (int i = 0; i < scaleModels().size(); ++i) choices.push_back({scaleModels()[i], i});
    return choices;
}

report_form::ListResult listScaleItems(const report_form::ListRequest& request) {
    const report_form::Range plu = request.filters.range(QStringLiteral("plu"));
    const report_form::Range department = request.filters.range(QStringLiteral("departman"));
    // The price leaves the query in hundredths, as ScaleItem expects: 12.5 is listed as 1250, so
    // nothing later may scale it again. Both BETWEEN tests always apply, so an item whose Pluno or
    // Departmankodu is NULL is not listed.
    const auto rows = request.db.rows(
        QStringLiteral("SELECT Pluno AS pluno, ADI, ADI2, SFIYAT1TEMP * 100 AS SFIYAT1, Rafomru, Dara, KODU, "
                       "Departmankodu, ICERIK FROM stok WHERE SIRKOD = ? AND Pluno BETWEEN ? AND ? AND "
                       "Departmankodu BETWEEN ? AND ? ORDER BY BOY"),
        {request.ctx.sirketBilgileri().SIRKOD, plu.from, plu.to, department.from, department.to});
    report_form::ListResult result;
    result.rows = rows;
    return result;
}

// Fills ScaleItem by position, in the order of its members. All but the price are strings, so two
// swapped entries would still compile and put a value in the wrong field of the record. The keys
// are case-sensitive and must be spelt as the query names them.
ScaleItem itemOf(const QVariantMap& row) {
    auto text = [&row](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    return {text("pluno"),   text("ADI"),  text("ADI2"), row.value("SFIYAT1").toDouble(),
            text("Rafomru"), text("Dara"), text("KODU"), text("Departmankodu"),
            text("ICERIK")};
}

// "Aktar": the listed items into the file the user names, in the chosen model's layout.
void writeScaleFile(session::FormContext& context, report_form::ReportForm& form) {
    if (form.rows().empty()) {
        context.prompter().information(kNothingListed);
        return;
    }
    // The model is read at the click and plays no part in the query, so the same listing can be
    // exported for several models in turn.
    const int model = form.filters()->values().choice(QStringLiteral("model")).value.toInt();
    const QString extension = scaleFileExtension(model);
    const QString filter = model == 0 ? QStringLiteral("PLU Dosyası  ( *.plu ) (*.plu)")
                                      : QStringLiteral("TXT Dosyası  ( *.txt ) (*.txt)");
    QString fileName = context.fileDialogs().saveFileName(
        QStringLiteral("Terazi"), filter,
        QDir(settings::programFolder()).filePath(QStringLiteral("Terazi.") + extension));
    if (fileName.isEmpty())
        return;
    // A typed name without a suffix gets the model's own: "Terazi" becomes "Terazi.plu" for model
    // 0. A suffix the user typed is kept, even when it is a different one.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + extension;
    std::vector<ScaleItem> items;
    for (const QVariantMap& row : form.rows()) items.push_back(itemOf(row));
    if (const auto error = files::replaceFileWhole(fileName, scaleFileBytes(model, items))) {
        context.prompter().error(*error);
        return;
    }
    context.prompter().information(QStringLiteral("Aktarma İşlemi Tamamlandı."));
}

// The button beside "Yazdır".
void addButtonAfterPrint(report_form::ReportForm& form, QPushButton* button) {
    auto* print = form.findChild<QPushButton*>(QStringLiteral("Yazdir"));
    // A layout reports only the items it holds directly, so each nested box layout is asked in
    // turn until one knows the print button.
    for (QBoxLayout* layout : form.findChildren<QBoxLayout*>()) {
        const int index = layout->indexOf(print);
        if (index >= 0) {
            layout->insertWidget(index + 1, button);
            return;
        }
    }
}

}  // namespace

report_form::ReportDeclaration scaleTransferDeclaration() {
    report_form::ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(kScaleTransferClass);
    declaration.opening = session::Opening::Maximised;
    declaration.caption = QStringLiteral("Terazi  Aktarım Dosyası Oluştur");
    report_form::CodeRangeFilter plu{"plu", "Plu Tuş Aralığı", false, 15};
    plu.emptyFrom = QStringLiteral("0");
    plu.emptyTo = QString(15, QChar(0x015F));
    report_form::CodeRangeFilter department{
        "departman", "Depatman Seç", false, 3, QStringLiteral("Tdeplist"), QStringLiteral("KODU")};
    department.emptyFrom = QStringLiteral("0");
    department.emptyTo = QStringLiteral("999");
    declaration.filters = {
        plu, department,
        report_form::ChoiceFilter{QStringLiteral("model"), QStringLiteral("Terazi Seçimi"), modelChoices}};
    declaration.datasetName = QStringLiteral("DATA");
    // These names are the keys of the listed rows, with "pluno" and "SFIYAT1" being aliases set in
    // the query. The SFIYAT1 column therefore holds hundredths here too.
    declaration.fields = {"pluno", "ADI",  "ADI2",          "SFIYAT1", "Rafomru",
                          "Dara",  "KODU", "Departmankodu", "ICERIK"};
    declaration.columns = {{"pluno", "PLU No"},     {"ADI", "Stok Adı 1"},
                           {"ADI2", "Stok Adı 2"},  {"SFIYAT1", "Birim Fiyatı"},
                           {"Rafomru", "Raf ömrü"}, {"Dara", "Dara"},
                           {"KODU", "Kodu"},        {"Departmankodu", "Departman Kodu"},
                           {"ICERIK", "İçerik"}};
    declaration.list = listScaleItems;
    declaration.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    declaration.emptyPrintMessage = kNothingListed;
    declaration.templateFile = QStringLiteral("WRAPOR\\terazi.prt");
    declaration.offersDesign = false;
    declaration.exportButtonCaption = {};
    declaration.exportEntryCaption = QStringLiteral("Exele Aktar");
    declaration.spreadsheetExport = report_form::SpreadsheetExport::ShownColumnsOpened;
    return declaration;
}

QWidget* createScaleTransferWindow(session::FormContext& context) {
    auto* form = new report_form::ReportForm(context, scaleTransferDeclaration());
    auto* transfer = new QPushButton(QStringLiteral("Aktar"), form);
    transfer->setObjectName(QStringLiteral("Aktar"));
    addButtonAfterPrint(*form, transfer);
    // The handler keeps a reference to the context, so the context must outlive the form.
    ui::connect(transfer, &QPushButton::clicked, form, [&context, form] { writeScaleFile(context, *form); });
    return form;
}

}  // namespace zitra::weighing
