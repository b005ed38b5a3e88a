/*
 * Lists the document lines of a stock item over a period, each with its account, and declares the
 * report window that asks for them. One table keyed by MovementKind holds the document types, the
 * choice of source table and the texts, so option, printed heading and query come from the same
 * entry. A listing goes from the filter values through the checks of the declaration's list
 * callback into an AccountMovementsRequest, and from there into one SQL statement. Invoices and
 * retail sales are read from stkdet, dispatch notes and orders from irsstkdet, and both leave
 * under the same field names.
 */
#include "stock-reports/account_movements.h"

#include "format/masks.h"
#include "session/form_context.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;

// The texts are UTF-8 literals and must be read with QString::fromUtf8; fromLatin1 would break
// letters such as ş and İ.
struct KindSpec {
    // The FISTUR values that count as this kind; 20 and 225 are both sales invoices. It must not
    // be empty, as the query puts it into an IN list.
    std::vector<int> types;
    // True reads irsstkdet and takes IRSNO and IRSTAR as number and date. Orders set it as well as
    // dispatch notes.
    bool dispatch;
    const char* option;
    const char* header;
};

// Finds the entry by position, so the table must keep the order of the enumerators:
// SalesDispatches is 5 and has to be the sixth entry. There is no range check; a number cast to
// the enum must lie within it.
const KindSpec& specOf(MovementKind kind) {
    // Built on the first call and kept for the whole run, so the reference returned stays valid
    // for callers.
    static const KindSpec specs[] = {
        {{20, 225}, false, "Satış  Fişi /  Faturaları", "SATIŞ FATURALARI"},
        {{10, 224}, false, "Alış  Fişi /  Faturaları", "ALIŞ FATURALARI"},
        {{21}, false, "Satış İade  Faturaları", "SATIŞ İADE FATURALRI"},
        {{11}, false, "Alış İade Faturaları", "ALIŞ İADE FATURALARI"},
        {{100}, false, "Perakende Satış", "PERAKENDE SATIŞ"},
        {{222}, true, "Satış  İrsaliyeleri", "SATIŞ İRSALİYELERİ"},
        {{220}, true, "Alış İrsaliyeleri", "ALIŞ İRSALİYELERİ"},
        {{223}, true, "Satış İade  İrsaliyeleri", "SATIŞ İADE İRSALİYELERİ"},
        {{221}, true, "Alış İade İrsaliyeleri", "ALIŞ İADE İRSALİYELERİ"},
        {{230}, true, "Alınan Siparişler", "ALINAN SİPARİŞLER"},
        {{231}, true, "Verilen Siparişler", "VERİLEN SİPARİŞLER"},
        {{110}, false, "Alınan Hizmet Faturası", "ALINAN HİZMET FATURASI"},
        {{120}, false, "Kesilen Hizmet Faturası", "KESİLEN HİZMET FATURASI"},
    };
    return specs[int(kind)];
}

// The three groups of the window and the kinds each offers.
struct Group {
    // Names the group's filter; the list callback asks for the chosen option under this same key.
    const char* key;
    const char* caption;
    // The MovementKind number of the group's first option. An option's kind is this number plus
    // its index.
    int first;
    int count;
};
// The runs follow the enum without overlap: 0 to 4, 5 to 8, 9 and 10. An enumerator inserted
// before a run shifts it, and `first` must move with it.
const Group kGroups[] = {
    {"invoices", "Faturalar", 0, 5}, {"dispatches", "İrsaliyeler", 5, 4}, {"orders", "Siparişler", 9, 2}};

}  // namespace

QString movementKindOption(MovementKind kind) {
    return QString::fromUtf8(specOf(kind).option);
}

QString movementKindHeader(MovementKind kind) {
    return QString::fromUtf8(specOf(kind).header);
}

// Both the window's dataset and the select list are built from this. A name added here is read
// from the detail table at once, so it must be a column there or get its own case in
// accountMovements().
const QStringList& accountMovementFields() {
    static const QStringList fields{QStringLiteral("SIRKOD"),
                                    QStringLiteral("FISTUR"),
                                    QStringLiteral("FISNO"),
                                    QStringLiteral("FATNO"),
                                    QStringLiteral("FISTAR"),
                                    QStringLiteral("FIRKOD"),
                                    QStringLiteral("MALKODU"),
                                    QStringLiteral("MALADI"),
                                    QStringLiteral("BIRIMI"),
                                    QStringLiteral("KDV"),
                                    QStringLiteral("MIKTAR"),
                                    QStringLiteral("FIYATI"),
                                    QStringLiteral("DOVIZFIYATI"),
                                    QStringLiteral("TUTAR"),
                                    QStringLiteral("KDVTUT"),
                                    QStringLiteral("TOPLAMISKONTOTUTARI"),
                                    QStringLiteral("TOPLAMSATIRTUTARI"),
                                    QStringLiteral("SERI"),
                                    QStringLiteral("KDVSIZISKDUSTUTAR"),
                                    QStringLiteral("DOVIZTURU"),
                                    QStringLiteral("DOVIZKURU"),
                                    QStringLiteral("DOVIZTUTAR"),
                                    QStringLiteral("IRSNO"),
                                    QStringLiteral("IRSTAR"),
                                    QStringLiteral("OTV"),
                                    QStringLiteral("OTVTOPLAMI"),
                                    QStringLiteral("ISK2"),
                                    QStringLiteral("TIP"),
                                    QStringLiteral("FIRMAADI")};
    return fields;
}

// Adds each condition together with its parameter. The placeholders are positional, so `params`
// must grow in the order the question marks appear: company, types, from, to, item, account.
std::vector<QVariantMap> accountMovements(db::Database& db, const AccountMovementsRequest& request) {
    const KindSpec& spec = specOf(request.kind);
    QStringList columns;
    for (const QString& field : accountMovementFields()) {
        // The name belongs to firma, not to the detail table; the select takes it from the join.
        if (field == QLatin1String("FIRMAADI"))
            continue;
        // Dispatch lines return their number and date as FATNO and FISTAR, so the same columns and
        // print serve both tables. IRSNO, IRSTAR and TIP come back null to keep the field set
        // complete.
        if (spec.dispatch && field == QLatin1String("FATNO"))
            columns << QStringLiteral("d.IRSNO AS FATNO");
        else if (spec.dispatch && field == QLatin1String("FISTAR"))
            columns << QStringLiteral("d.IRSTAR AS FISTAR");
        else if (spec.dispatch && (field == QLatin1String("IRSNO") || field == QLatin1String("IRSTAR") ||
                                   field == QLatin1String("TIP")))
            columns << QStringLiteral("NULL AS %1").arg(field);
        else
            columns << QStringLiteral("d.") + field;
    }
    QVariantList params{request.company};
    QStringList marks;
    // One mark for each type: 20 and 225 give FISTUR IN (?, ?).
    for (int type : spec.types) {
        marks << QStringLiteral("?");
        params << type;
    }
    const QString date = spec.dispatch ? QStringLiteral("d.IRSTAR") : QStringLiteral("d.FISTAR");
    // The left join keeps a line whose account is not in firma, with a null name. It counts on at
    // most one firma row for a company and account; a second would return the line twice and raise
    // the footer sums. BETWEEN includes both end dates.
    QString sql = QStringLiteral(
                      "SELECT %1, f.FIRMAADI FROM %2 d LEFT JOIN firma f ON f.SIRKOD = d.SIRKOD AND f.FIRKOD "
                      "= d.FIRKOD "
                      "WHERE d.SIRKOD = ? AND d.FISTUR IN (%3) AND %4 BETWEEN ? AND ?")
                      .arg(columns.join(QStringLiteral(", ")),
                           spec.dispatch ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet"),
                           marks.join(QStringLiteral(", ")), date);
    params << request.from << request.to;
    // The code is compared as it stands; the window's callback trims it beforehand.
    if (!request.item.isEmpty()) {
        sql += QStringLiteral(" AND d.MALKODU = ?");
        params << request.item;
    }
    // Being optional rather than tested for zero, it lets account 0 be asked for.
    if (request.account) {
        sql += QStringLiteral(" AND d.FIRKOD = ?");
        params << *request.account;
    }
    // Leaves out lines already invoiced. This is the stored column, not the FATNO of the result,
    // which holds the dispatch number. A null fails the test too.
    if (spec.dispatch)
        sql += QStringLiteral(" AND d.FATNO = 0");
    // Type comes before number, so on one date all documents of type 20 precede those of type 225;
    // SIRA then orders the lines inside a document.
    sql += QStringLiteral(" ORDER BY %1, d.FISTUR, d.FISNO, d.SIRA").arg(date);
    return db.rows(sql, params);
}

// Runs no query itself. The callbacks run later with the context and database handed to them and
// capture nothing.
report_form::ReportDeclaration accountMovementsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kAccountMovementsClass);
    d.caption = QStringLiteral("Stok Bazında Cari Hareketler");
    report_form::CodeRangeFilter code;
    code.key = QStringLiteral("code");
    code.caption = QStringLiteral("Stok  Kodu");
    // One code instead of a pair, which is why the list callback reads only `from`.
    code.single = true;
    code.maxLength = 20;  // any code: "MAN01" as well as digits
    code.picker = QStringLiteral("Tstoklist");
    code.pickField = QStringLiteral("KODU");
    code.pickNameField = QStringLiteral("ADI");
    // Blank text, an unknown code or a context without a database gives no choice.
    code.lookUp = [](session::FormContext& ctx, const QString& typed) -> std::optional<report_form::Choice> {
        if (!ctx.database() || typed.trimmed().isEmpty())
            return std::nullopt;
        const auto rows =
            ctx.database()->rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                 {ctx.sirketBilgileri().SIRKOD, typed});
        if (rows.empty())
            return std::nullopt;
        // The code is the card's own, not the typed text: if the database ignores case, a typed
        // man01 yields the stored MAN01.
        return report_form::Choice{rows.front().value(QStringLiteral("ADI")).toString(),
                                   rows.front().value(QStringLiteral("KODU"))};
    };
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}, code};
    for (const Group& group : kGroups) {
        QStringList options;
        // Options must stay in enum order and complete, since the callback turns an index back
        // into a kind by adding `first`.
        for (int i = 0; i < group.count; ++i)
            options << QString::fromUtf8(specOf(MovementKind(group.first + i)).option);
        // Only the first group starts with a choice, so a fresh window asks for sales invoices; -1
        // means none.
        report_form::OptionFilter filter{QString::fromLatin1(group.key), QString::fromUtf8(group.caption),
                                         options, group.first == 0 ? 0 : -1};
        filter.exclusive = true;
        filter.inEnterOrder = false;
        d.filters.push_back(filter);
    }
    d.datasetName = QStringLiteral("anarapor");
    d.fields = accountMovementFields();
    const QString quantity = QStringLiteral("###,##0.##0");
    d.columns = {{QStringLiteral("FISTAR"), QStringLiteral("Tarih")},
                 {QStringLiteral("FISNO"), QStringLiteral("İşlem No")},
                 {QStringLiteral("FATNO"), QStringLiteral("Belge No")},
                 {QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvanı")},
                 {QStringLiteral("BIRIMI"), QStringLiteral("Birimi")},
                 {QStringLiteral("KDV"), QStringLiteral("KDV")},
                 {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), quantity},
                 {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), kAmountMask},
                 {QStringLiteral("DOVIZFIYATI"), QStringLiteral("Döv.Fiyatı"), kAmountMask},
                 {QStringLiteral("DOVIZKURU"), QStringLiteral("Döviz Kuru"), kAmountMask},
                 {QStringLiteral("DOVIZTURU"), QStringLiteral("Döv.Türü")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("TOPLAMISKONTOTUTARI"), QStringLiteral("İskonto Top."), kAmountMask},
                 {QStringLiteral("KDVSIZISKDUSTUTAR"), QStringLiteral("KDV'siz Tutar"), kAmountMask},
                 {QStringLiteral("OTV"), QStringLiteral("ÖTV")},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("Ötv Toplamı"), kAmountMask},
                 {QStringLiteral("KDVTUT"), QStringLiteral("KDV Toplamı"), kAmountMask},
                 {QStringLiteral("TOPLAMSATIRTUTARI"), QStringLiteral("Genel Net Tutar"), kAmountMask},
                 {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutarı"), kAmountMask}};
    using report_form::FooterCell;
    for (const char* field : {"TUTAR", "TOPLAMISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "OTVTOPLAMI", "KDVTUT",
                              "TOPLAMSATIRTUTARI", "DOVIZTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, kAmountMask});
    d.footer.push_back({QStringLiteral("MIKTAR"), FooterCell::Kind::Sum, QStringLiteral("###,###,###")});
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("STOKADI"), QStringLiteral("RAPORTURU")};
    d.templateFile = QStringLiteral("WRAPOR\\stokbazindacarihareketler.prt");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    // F5 only: the window has no export button.
    d.exportButtonCaption.clear();
    // Refuses by throwing, before any query, in this order: no code, no kind, a code without a
    // name.
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        const report_form::Range code = values.range(QStringLiteral("code"));
        if (code.from.trimmed().isEmpty())
            throw report_form::ListRefused{QStringLiteral("Malzeme Girmelisiniz"), true};
        AccountMovementsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.item = code.from.trimmed();
        int chosen = -1;
        // Option 2 of the dispatch notes gives 5 + 2 = 7, SalesReturnDispatches. If two groups
        // held a choice, the later one would win.
        for (const Group& group : kGroups)
            if (const int option = values.option(QString::fromLatin1(group.key)); option >= 0)
                chosen = group.first + option;
        // Must come before the cast, as -1 would index ahead of the table in specOf().
        if (chosen < 0)
            throw report_form::ListRefused{QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı")};
        request.kind = MovementKind(chosen);
        if (code.name.trimmed().isEmpty())
            throw report_form::ListRefused{QStringLiteral("Stok adı Boş")};
        report_form::ListResult result;
        // The keys must match d.summaryFields. STOKADI is looked up by the same trimmed code that
        // filters the rows, so heading and lines speak of one item.
        result.summary = {
            {QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
            {QStringLiteral("BASLANGISTARIHI"), request.from},
            {QStringLiteral("BITISTARIHI"), request.to},
            {QStringLiteral("STOKADI"),
             list.db.scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                            {request.company, request.item})},
            {QStringLiteral("RAPORTURU"), QString::fromUtf8(specOf(request.kind).header)}};
        result.rows = accountMovements(list.db, request);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
