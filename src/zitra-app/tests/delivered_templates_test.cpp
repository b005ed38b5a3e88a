#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "cheques/paper_slips.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/invoice_print.h"
#include "documents/family/member_registration.h"
#include "production/recipe_print.h"
#include "report/handed_templates.h"
#include "report/paginator.h"
#include "report/template_xml.h"
#include "report_designer/template_check.h"
#include "report_form/handed_datasets.h"
#include "report_form/report_form.h"
#include "serial/fake_serial_line.h"
#include "session/dialog_runner.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "weighbridge-app/weighbridge_forms.h"
#include "weighing-station/station_devices.h"
#include "weighing-station/station_forms.h"
#include "zitra-app/testing/main_program_run.h"

using namespace zitra::report;

namespace {

// A summary field whose value chooses the bands of a shared template, and the value the other window gives
// it.
struct Alternative {
    QString dataset;
    QString field;
    QString value;
};

const QHash<QString, QList<Alternative>>& alternatives() {
    static const QHash<QString, QList<Alternative>> found{
        {"WRAPOR/stokgiriscikisraporu.prt", {{"raporozeti", "Birim", ""}}},
        // The stock movements report leaves the kind empty; the contract movements report names it.
        {"WRAPOR/stokhareketleri.prt", {{"raporozeti", "TURU", ""}}},
        // The scale-file value report has no unit in its header; the costings always name theirs.
        {"WRAPOR/stokdegerraporu.prt", {{"raporozeti", "Birim", ""}}},
        // The credit note's lines have no due date.
        {"WRAPOR/alacakmakbuzu.prt", {{"stkdett", "VADETARIHI", ""}}},
        // A currency statement of rows in several currencies sums no currency column in its footer.
        {"WRAPOR/carihesapekstresigeneld.prt", {{"raporozeti", "TEKDOVIZ", ""}}},
        {"WRAPOR/carihesapekstresidetayd.prt", {{"raporozeti", "TEKDOVIZ", ""}}}};
    return found;
}

QString shareFolder() {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share");
}

// Where a template a window names ("WRAPOR\\sayimfisi.prt") is delivered: its path under share/, found
// whatever the case and the separators, as the programs find it; empty when it is not delivered.
QString deliveredPath(const QString& file) {
    static const QHash<QString, QString> byLowerCase = [] {
        QHash<QString, QString> found;
        QDirIterator it(shareFolder(), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(shareFolder()).relativeFilePath(it.next());
            found.insert(path.toLower(), path);
        }
        return found;
    }();
    QString path = file;
    path.replace(u'\\', u'/');
    return byLowerCase.value(path.toLower());
}

// The datasets one window hands a template, and which window it is.
struct Handing {
    QString window;
    QMap<QString, QStringList> datasets;
};

// Adds what a window hands a template to what the template's other windows hand it. A template several
// windows print reads, band by band, what one of them hands: it is checked over all that they hand between
// them.
void addHanding(QMap<QString, Handing>& templates, const QString& file, const Handing& handing) {
    const QString path = deliveredPath(file);
    if (path.isEmpty())
        return;  // not delivered: the window says so when it prints
    Handing& all = templates[path];
    if (!all.window.split(u' ').contains(handing.window))
        all.window += (all.window.isEmpty() ? QString() : QStringLiteral(" ")) + handing.window;
    for (auto dataset = handing.datasets.begin(); dataset != handing.datasets.end(); ++dataset) {
        QStringList& fields = all.datasets[dataset.key()];
        for (const QString& field : dataset.value())
            if (!fields.contains(field))
                fields << field;
    }
}

// What a report window hands its templates, from its declaration. A print dataset handed whole (every column
// of a card) declares no fields: a template that reads one of them is told it reads what its window does not
// name.
void addReportForm(QMap<QString, Handing>& templates, const QString& className,
                   const zitra::report_form::ReportForm& form) {
    const zitra::report_form::ReportDeclaration& declaration = form.declaration();
    Handing handing{className, {}};
    for (const zitra::report_form::HandedDataset& dataset : zitra::report_form::handedDatasets(declaration))
        handing.datasets.insert(dataset.name, dataset.fields);
    for (const QString& file : zitra::report_form::printedTemplates(declaration))
        addHanding(templates, file, handing);
}

// What a document editor hands its graphic and its text template: the datasets its print reads.
void addDocument(QMap<QString, Handing>& templates, const QString& className,
                 zitra::documents::DocumentEditorForm& form) {
    const DataSources sources = zitra::documents::invoiceSources(form.editor());
    Handing handing{className, {}};
    for (const QString& name : sources.names())
        handing.datasets.insert(name, sources.find(name)->fieldNames());
    for (const auto output :
         {zitra::documents::InvoiceOutput::Graphic, zitra::documents::InvoiceOutput::Text})
        addHanding(templates, zitra::documents::documentTemplateFile(form.editor(), output), handing);
}

// What a window that says what it prints hands each of its templates.
void addHandsTemplates(QMap<QString, Handing>& templates, const QString& className,
                       const HandsTemplates& window) {
    for (const TemplateHanding& handed : window.handedTemplates()) {
        Handing handing{className, {}};
        for (const auto& [name, fields] : handed.datasets) handing.datasets.insert(name, fields);
        addHanding(templates, handed.file, handing);
    }
}

// The weighbridge's and the station's windows, each opened from its program's registry as the program opens
// it, with what each of them that says what it prints hands its templates.
void addOtherProgramsWindows(QMap<QString, Handing>& templates) {
    class Rejected : public zitra::session::DialogRunner {
      public:
        int run(QDialog&) override { return QDialog::Rejected; }
    };
    Rejected dialogs;
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    const auto walk = [&](const QString& program, zitra::testing::TestContext& run,
                          const std::function<void(const QString&)>& open) {
        run.prompter.answerUnscriptedByDefault();
        run.fileDialogs.cancelUnscripted();
        run.pickers.chooseNothingUnscripted();
        run.context.setDialogRunner(&dialogs);
        for (const QString& className : run.context.forms().registeredClasses()) {
            const QWidgetList before = QApplication::topLevelWidgets();
            try {
                open(className);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << program.toStdString() << " " << className.toStdString()
                              << " did not open: " << failure.what();
            }
            QCoreApplication::processEvents();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (before.contains(window))
                    continue;
                QList<QWidget*> widgets = window->findChildren<QWidget*>();
                widgets.prepend(window);
                for (QWidget* widget : widgets)
                    if (const auto* hands = dynamic_cast<const HandsTemplates*>(widget))
                        addHandsTemplates(templates, program + u'/' + className, *hands);
                window->close();
                window->deleteLater();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    {
        // The gate works for company "1".
        zitra::testing::TestContext run;
        run.context.setDatabase(&zitra::testing::testDatabase());
        run.context.sirketBilgileri().SIRKOD = QStringLiteral("1");
        zitra::weighbridge::registerWeighbridgeForms(
            run.context,
            [] { return static_cast<zitra::serial::SerialLine*>(new zitra::serial::FakeSerialLine); },
            [](Report&) { return Outcome::success(); });
        walk(QStringLiteral("DorvantekKantar"), run, [&run](const QString& className) {
            zitra::weighbridge::openWeighbridgeForm(run.context, className);
        });
    }
    {
        zitra::testing::TestContext run;
        run.logInAdministrator();
        zitra::station::StationDevices devices;
        devices.settingsPath = QDir(home.path()).filePath(QStringLiteral("server.ini"));
        // The scale is not read: its timer's tick never comes.
        devices.scaleTickMilliseconds = 24 * 60 * 60 * 1000;
        devices.makeLine = [] {
            return static_cast<zitra::serial::SerialLine*>(new zitra::serial::FakeSerialLine);
        };
        zitra::station::setDevices(run.context, devices);
        zitra::station::registerStationForms(run.context);
        walk(QStringLiteral("Dorva_Rizuv"), run,
             [&run](const QString& className) { zitra::station::openStationForm(run.context, className); });
        zitra::station::clearDevices(run.context);
    }
    zitra::testing::restoreProgramHome();
}

// Every delivered template with the datasets each of its windows hands it, read from the windows' own
// declarations: every report window, document editor (each kind it serves) and window that says what it
// prints (report::HandsTemplates) of the main program, opened as its menu command opens it, and the windows
// of the weighbridge and the station.
const QMap<QString, Handing>& deliveredTemplates() {
    static const QMap<QString, Handing> found = [] {
        using zitra::report_form::ReportForm;
        QMap<QString, Handing> templates;
        zitra::testing::MainProgramRun run;
        for (const QString& className : run.classes()) {
            try {
                run.show(className);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << className.toStdString() << " did not open: " << failure.what();
                run.closeShown();
                continue;
            }
            for (QWidget* window : run.shownWindows()) {
                QList<QWidget*> widgets = window->findChildren<QWidget*>();
                widgets.prepend(window);
                for (QWidget* widget : widgets) {
                    if (const auto* form = qobject_cast<ReportForm*>(widget))
                        addReportForm(templates, className, *form);
                    else if (auto* document = dynamic_cast<zitra::documents::DocumentEditorForm*>(widget))
                        addDocument(templates, className, *document);
                    if (const auto* hands = dynamic_cast<const HandsTemplates*>(widget))
                        addHandsTemplates(templates, className, *hands);
                }
            }
            run.closeShown();
        }
        // The paper slips' windows serve each kind their request names, a template a kind.
        const auto eachKind = [&](const QString& className, const auto& kinds) {
            for (const double kind : kinds) {
                zitra::session::DocumentOpenRequest request;
                request.FISTUR = kind;
                const QPointer<QWidget> window = run.context().forms().open(className, std::any(request));
                if (const auto* hands = dynamic_cast<const HandsTemplates*>(window.data()))
                    addHandsTemplates(templates, className, *hands);
                else
                    ADD_FAILURE() << className.toStdString() << " of kind " << kind << " tells no template";
                if (window)
                    window->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        eachKind(QStringLiteral("Tcekdetay"), zitra::cheques::kChequeKinds);
        eachKind(QStringLiteral("Tsenetdetay"), zitra::cheques::kNoteKinds);
        // A document editor whose one window serves several kinds prints each kind on its own template; its
        // menu command opens the first of them above, its list opens the others by their type.
        for (const QString& className : run.classes()) {
            const std::vector<double> types = zitra::documents::typesServedBy(className);
            if (types.size() < 2)
                continue;
            run.show(className);
            for (std::size_t kind = 1; kind < types.size(); ++kind) {
                zitra::session::UGFatura_ open;
                open.FISTUR = types[kind];
                run.context().forms().open(className, open);
            }
            QApplication::processEvents();
            for (QWidget* window : run.shownWindows()) {
                QList<QWidget*> widgets = window->findChildren<QWidget*>();
                widgets.prepend(window);
                for (QWidget* widget : widgets)
                    if (auto* document = dynamic_cast<zitra::documents::DocumentEditorForm*>(widget))
                        addDocument(templates, className, *document);
            }
            run.closeShown();
        }
        // The production order's window opens only on a stored order, which the test database holds none of:
        // the declaration its print and designer read stands in for it.
        const TemplateHanding order =
            zitra::production::recipeHanding(zitra::production::RecipeDocument{}, true);
        Handing handing{QStringLiteral("TUretimEmri"), {}};
        for (const auto& [name, fields] : order.datasets) handing.datasets.insert(name, fields);
        addHanding(templates, order.file, handing);
        addOtherProgramsWindows(templates);
        return templates;
    }();
    return found;
}

TEST(DeliveredTemplates, everyTemplateFileIsListedWithItsWindowsDatasets) {
    QDirIterator it(shareFolder(), {"*.prt", "*.fr3", "*.frf"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) found << QDir(shareFolder()).relativeFilePath(it.next());
    EXPECT_FALSE(found.isEmpty());
    for (const QString& file : found)
        EXPECT_TRUE(deliveredTemplates().contains(file))
            << file.toStdString() << " is delivered but no window prints it";
}

// What a sample row holds in a field: its dataset, field and row, so the page shows where each value went.
QString sampleValue(const QString& dataset, const QString& field, int row) {
    return QStringLiteral("%1.%2/%3").arg(dataset, field).arg(row + 1);
}

// Every [dataset.FIELD] the template's objects print, masked or not.
QList<QPair<QString, QString>> fieldReferences(const ReportTemplate& layout) {
    static const QRegularExpression reference(QStringLiteral(R"(\[(?::<[^>]*>)?(\w+)\.(\w+)\])"));
    QList<QPair<QString, QString>> found;
    for (const Band& band : layout.bands)
        for (const ReportObject& object : band.objects)
            for (auto match = reference.globalMatch(object.content); match.hasNext();) {
                const auto m = match.next();
                found.append({m.captured(1), m.captured(2)});
            }
    return found;
}

// Two sample rows of each dataset, each field holding its sampleValue() but the alternative's field, which
// holds the alternative's value.
DataSources sampleData(const QMap<QString, QStringList>& datasets, int rows,
                       const std::optional<Alternative>& alternative = std::nullopt) {
    DataSources data;
    for (auto dataset = datasets.begin(); dataset != datasets.end(); ++dataset) {
        auto sample = std::make_shared<MemoryDataset>(dataset.value());
        for (int row = 0; row < rows; ++row) {
            std::vector<QVariant> values;
            for (const QString& field : dataset.value())
                values.emplace_back(alternative && dataset.key() == alternative->dataset &&
                                            field == alternative->field
                                        ? alternative->value
                                        : sampleValue(dataset.key(), field, row));
            sample->addRow(values);
        }
        data.add(dataset.key(), sample);
    }
    return data;
}

TEST(DeliveredTemplates, eachPrintsEveryBandAndEveryValueItsWindowHandsIt) {
    constexpr int kRows = 2;
    for (auto entry = deliveredTemplates().begin(); entry != deliveredTemplates().end(); ++entry) {
        SCOPED_TRACE(entry.key().toStdString());
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(QDir(shareFolder()).filePath(entry.key()), layout);
        ASSERT_TRUE(loaded) << loaded.message.toStdString();
        // The template over what its windows hand it between them.
        QStringList printed;
        QSet<QString> iterated;
        const Handing& handing = entry.value();
        SCOPED_TRACE(handing.window.toStdString());
        const DataSources data = sampleData(handing.datasets, kRows);
        const PreparedReport prepared = prepareReport(layout, data);
        EXPECT_EQ(prepared.missingNames, QStringList());
        EXPECT_EQ(zitra::report_designer::unknownNames(layout, data), QStringList());
        ASSERT_TRUE(prepared.hasContent());

        // Each band that prints whatever the data shows up, a data band once per row.
        QMap<int, int> placements;
        for (int page = 0; page < int(prepared.pages.size()); ++page) {
            for (const PlacedObject& object : prepared.pages[size_t(page)].objects)
                if (object.object == 0)  // once each time its band prints
                    ++placements[object.band];
            printed += prepared.texts(page);
        }
        // A template two windows share prints each one's bands by a summary field; the other window's
        // value prints the bands the samples above leave out.
        for (const Alternative& alternative : alternatives().value(entry.key())) {
            const PreparedReport shown =
                prepareReport(layout, sampleData(handing.datasets, kRows, alternative));
            EXPECT_EQ(shown.missingNames, QStringList());
            for (int page = 0; page < int(shown.pages.size()); ++page) printed += shown.texts(page);
        }
        for (int band = 0; band < int(layout.bands.size()); ++band) {
            const Band& b = layout.bands[size_t(band)];
            if (b.objects.empty() || !b.printCondition.isEmpty())
                continue;
            SCOPED_TRACE(b.name.toStdString());
            EXPECT_GT(placements.value(band), 0) << "the band prints nothing";
            if (b.type == BandType::MasterData && !b.dataset.isEmpty()) {
                EXPECT_EQ(placements.value(band), kRows);
                iterated.insert(b.dataset.toLower());
            }
        }
        // No expression is left unread on the page.
        for (const QString& dataset : handing.datasets.keys())
            for (const QString& text : printed)
                EXPECT_FALSE(text.contains("[" + dataset + ".", Qt::CaseInsensitive)) << text.toStdString();
        // Sums and counts are the template's named values: a function call written into a text prints as
        // it stands.
        for (const QString& text : printed)
            EXPECT_FALSE(text.contains("SUM(") || text.contains("COUNT(")) << text.toStdString();
        // Each value the template names is on the page: every row of a listed dataset, the current row of
        // the others.
        for (const auto& [dataset, field] : fieldReferences(layout)) {
            const int rows = iterated.contains(dataset.toLower()) ? kRows : 1;
            for (int row = 0; row < rows; ++row) {
                const QString value = sampleValue(dataset, field, row);
                EXPECT_TRUE(std::any_of(
                    printed.begin(), printed.end(),
                    [&](const QString& text) { return text.contains(value, Qt::CaseInsensitive); }))
                    << value.toStdString() << " is not printed";
            }
        }
    }
}

}  // namespace

namespace {

// The templates that print quantities beside a unit: the dataset they list and its quantity fields.
struct QuantityColumns {
    QString file;
    QString dataset;
    QStringList fields;
};

const std::vector<QuantityColumns>& quantityTemplates() {
    static const QStringList sold{"SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR"};
    static const QStringList target{"HEDEF", "SATIS", "KALAN"};
    static const std::vector<QuantityColumns> templates{
        {"WRAPOR/ayrintilisatisrakamlari.prt", "data", sold},
        {"WRAPOR/ayrintilialimraporu.prt", "data", sold},
        {"WRAPOR/ayrıntılısatisalisiaderaporu.prt", "data", sold},
        {"WRAPOR/satishedefanalizi.prt", "data", target},
        {"WRAPOR/uretimkarsilastirma.prt", "data", target},
        {"WRAPOR/carihesapbazindastokhareketleri.prt", "anarapor", {"MIKTAR"}},
        {"WRAPOR/stokbazindacarihareketler.prt", "anarapor", {"MIKTAR"}}};
    return templates;
}

// The template prepared over two sample rows of its window's datasets, the quantity field i holding i + 1.25
// in both.
PreparedReport preparedWithQuantities(const QuantityColumns& quantities) {
    ReportTemplate layout;
    const Outcome loaded = loadTemplateFile(QDir(shareFolder()).filePath(quantities.file), layout);
    EXPECT_TRUE(loaded) << loaded.message.toStdString();
    const QMap<QString, QStringList> datasets = deliveredTemplates().value(quantities.file).datasets;
    EXPECT_FALSE(datasets.isEmpty()) << quantities.file.toStdString();
    DataSources data;
    for (auto dataset = datasets.begin(); dataset != datasets.end(); ++dataset) {
        auto sample = std::make_shared<MemoryDataset>(dataset.value());
        for (int row = 0; row < 2; ++row) {
            std::vector<QVariant> values;
            for (const QString& field : dataset.value()) {
                const qsizetype quantity =
                    dataset.key() == quantities.dataset ? quantities.fields.indexOf(field) : -1;
                values.emplace_back(quantity < 0 ? QVariant(sampleValue(dataset.key(), field, row))
                                                 : QVariant(double(quantity) + 1.25));
            }
            sample->addRow(values);
        }
        data.add(dataset.key(), sample);
    }
    return prepareReport(layout, data);
}

TEST(DeliveredTemplates, quantitiesPrintWithTheirDecimalsOnTheLinesAndInTheTotals) {
    for (const QuantityColumns& quantities : quantityTemplates()) {
        SCOPED_TRACE(quantities.file.toStdString());
        const PreparedReport prepared = preparedWithQuantities(quantities);
        ASSERT_TRUE(prepared.hasContent());
        const QStringList texts = prepared.texts(0);
        for (int i = 0; i < quantities.fields.size(); ++i) {
            SCOPED_TRACE(quantities.fields[i].toStdString());
            EXPECT_EQ(texts.count(QStringLiteral("%1,25").arg(i + 1)), 2) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("%1,5").arg(2 * i + 2)))
                << texts.join('|').toStdString();
        }
    }
}

// Read from the boxes the page places (not from pixels, so no font matters): headings on one line never
// share room, and a right-aligned heading keeps 2 mm from a left-aligned one after it, so their texts do not
// run together whatever the font.
TEST(DeliveredTemplates, headingsOfTheQuantityTemplatesDoNotRunIntoEachOther) {
    constexpr double kGap = 2.0;
    constexpr double kSlack = 1e-6;
    for (const QuantityColumns& quantities : quantityTemplates()) {
        SCOPED_TRACE(quantities.file.toStdString());
        const PreparedReport prepared = preparedWithQuantities(quantities);
        ASSERT_FALSE(prepared.pages.empty());
        std::vector<const PlacedObject*> headings;
        for (const PlacedObject& placed : prepared.pages.front().objects) {
            const BandType band = prepared.layout.bands[size_t(placed.band)].type;
            if (placed.kind == ObjectKind::Text &&
                (band == BandType::PageHeader || band == BandType::ColumnHeader))
                headings.push_back(&placed);
        }
        EXPECT_GT(headings.size(), 5u);
        for (const PlacedObject* a : headings)
            for (const PlacedObject* b : headings) {
                if (a == b || a->rect.bottom() <= b->rect.top() + kSlack ||
                    b->rect.bottom() <= a->rect.top() + kSlack)
                    continue;  // not on one line
                const std::string pair = (a->text + " / " + b->text).toStdString();
                EXPECT_TRUE(a->rect.right() <= b->rect.left() + kSlack ||
                            b->rect.right() <= a->rect.left() + kSlack)
                    << pair << " overlap";
                if (a->rect.right() <= b->rect.left() + kSlack &&
                    prepared.source(*a).hAlign == HAlign::Right &&
                    prepared.source(*b).hAlign == HAlign::Left) {
                    EXPECT_GE(b->rect.left() - a->rect.right(), kGap - kSlack) << pair;
                }
            }
    }
}

}  // namespace

