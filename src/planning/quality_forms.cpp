/*
 * Declares and registers the lists and editors of the three quality kinds. Small lookups turn a
 * kind into its window class names and its type number; qualityList builds the whole browse
 * declaration from them; the registration loop uses that declaration twice for each kind, to
 * announce the editors and to build the list window. The type number ties the parts together: rows
 * carry it as FISTUR, the declaration maps it to an editor class, and the editors are registered
 * with the same number.
 */
#include "planning/quality_forms.h"

#include "browse/browse_list_form.h"
#include "planning/quality_definition_window.h"
#include "planning/quality_test_window.h"
#include "planning/quality_tests.h"
#include "text/source_text.h"

namespace zitra::planning {

namespace {

using text::s;

struct QualityDesign {
    const char* className;
    const char* listClass;
};

QualityDesign qualityDesign(QualityKind kind) {
    switch (kind) {
        case QualityKind::Definition:
            return {kDefinitionEditorClass, kDefinitionListClass};
        case QualityKind::ProductionTest:
            return {kProductionEditorClass, kProductionListClass};
        case QualityKind::PurchaseTest:
            // Leaves the switch for the return below, which also gives the function a value on
            // every path.
            break;
    }
    return {kPurchaseEditorClass, kPurchaseListClass};
}

// The type each kind's list gives its rows and opens its window by (the tables keep none).
double qualityListType(QualityKind kind) {
    // The definition's 501 is written out again in its rows statement, so the two change together;
    // the tests' statement takes its number from this function.
    switch (kind) {
        case QualityKind::Definition:
            return 501;
        case QualityKind::ProductionTest:
            return 502;
        case QualityKind::PurchaseTest:
            break;
    }
    return 503;
}

browse::BrowseListDeclaration qualityList(QualityKind kind) {
    browse::BrowseListDeclaration list;
    const QualityDesign design = qualityDesign(kind);
    list.className = s(design.listClass);
    list.opening = session::Opening::Maximised;
    list.dateRange = false;
    const double type = qualityListType(kind);
    if (kind == QualityKind::Definition) {
        list.caption = s("Kalite Kontrol Test Tanımları");
        // The LEFT JOIN keeps a definition whose user is not on file, with KULLANICI null. The one
        // placeholder is SIRKOD.
        list.rowsStatement =
            s("SELECT d.*, 501 AS FISTUR, u.ADI AS KULLANICI FROM malzemekaliteana d LEFT JOIN "
              "`user` u ON u.KODU = d.USER WHERE d.SIRKOD = ? ORDER BY d.FISNO");
        list.columns = {{s("FISNO"), s("Fiş No"), {}},
                        {s("DEPARTMANADI"), s("Departman Adı"), {}},
                        {s("MALZEMEKODU"), s("Malzeme Kodu"), {}},
                        {s("MALZEMEADI"), s("Malzeme Adı"), {}},
                        {s("TESTADI"), s("Test Adı"), {}},
                        {s("KULLANICI"), s("Kullanıcı"), {}}};
        // Every user changes the definitions; its pop-up holds its own three commands.
        list.everyoneChanges = true;
        list.shortMenu = browse::ShortMenu{s("Düzenle"), s("Ekranda Düzenlenecek Bilgi Yok"), s("Güncelle")};
    } else {
        const bool purchase = kind == QualityKind::PurchaseTest;
        list.caption =
            purchase ? s("Satınalama Kalite Kontrol Testleri") : s("Üretim Kalite Kontrol Testleri");
        // QString::arg fills the lowest numbered marker first, so %1 becomes the type and %2 the
        // stored TURU of the kind; for a production test the rows get 502 AS FISTUR. SIRKOD stays
        // a bound parameter.
        list.rowsStatement = QStringLiteral(
                                 "SELECT *, %1 AS FISTUR, TARIH AS FISTAR_ FROM kalitekontroltestana "
                                 "WHERE SIRKOD = ? AND TURU = '%2' ORDER BY TARIH, FISNO")
                                 .arg(type)
                                 .arg(qualityType(kind));
        list.columns = {{s("FISNO"), s("İşlem No"), {}},
                        {s("TARIH"), s("Tarih"), {}},
                        {s("PARTINO"), s("Parti No"), {}},
                        {s("USERADI"), s("Testi Yapan"), {}},
                        {s("SONUC"), s("Sonuç"), {}},
                        {s("KALITEPUANI"), s("Kalite Puanı"), {}},
                        {s("MALZEMEKODU"), s("Malzeme Kodu"), {}},
                        {s("MALZEMEADI"), s("Malzeme Adı"), {}},
                        {s("NUMUNEMIKTARI"), s("Numune Miktarı"), {}},
                        {s("TESTKODU"), s("Test Kodu"), {}},
                        {s("TESTADI"), s("Test Adı"), {}}};
        // The supplier and delivery columns follow the eleven shared ones on the purchase list
        // alone.
        if (purchase)
            list.columns.append({{s("FISTAR"), s("Belge Tarihi"), {}},
                                 {s("IRSNO"), s("İrsaliye No"), {}},
                                 {s("SIPARISNO"), s("Sipariş No"), {}},
                                 {s("FATURANO"), s("Fatura No"), {}},
                                 {s("FIRKOD"), s("Tedarikçi Kodu"), {}},
                                 {s("FIRMAADI"), s("Tedarikçi Adı"), {}}});
        list.doubleClickChanges = true;
    }
    // Maps this type to the kind's editor, so a row whose FISTUR is 502 belongs to the production
    // editor.
    list.editors = {{type, s(design.className), nullptr, {}}};
    list.newDocuments = {
        {s("Yeni "), s(design.className), type, std::nullopt, false, false, nullptr, s("Yeni")}};
    return list;
}

}  // namespace

void registerQualityForms(session::FormRegistry& registry) {
    for (QualityKind kind :
         {QualityKind::Definition, QualityKind::ProductionTest, QualityKind::PurchaseTest}) {
        const QualityDesign design = qualityDesign(kind);
        browse::declareListEditors(registry, qualityList(kind));
        // The lambda keeps the kind and rebuilds the declaration at each opening, so list windows
        // share no declaration object.
        registry.registerForm(s(design.listClass), [kind](session::FormContext& ctx) -> QWidget* {
            return new browse::BrowseListForm(ctx, qualityList(kind));
        });
    }
    registerQualityDefinitionEditor(registry, qualityListType(QualityKind::Definition));
    registerQualityTestEditors(registry, qualityListType(QualityKind::ProductionTest),
                               qualityListType(QualityKind::PurchaseTest));
}

}  // namespace zitra::planning
