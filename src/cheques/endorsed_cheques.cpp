#include "cheques/endorsed_cheques.h"

#include "accounts/account_ranges.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using accounts::RangeSpec;
using text::s;

const std::vector<RangeSpec>& ranges() {
    static const std::vector<RangeSpec> all{accounts::accountTypeRange(),    accounts::groupRange(0),
                                            accounts::groupRange(1),         accounts::groupRange(2),
                                            accounts::groupRange(3),         accounts::accountRange(),
                                            accounts::representativeRange(), accounts::bankRange()};
    return all;
}

// The listing type chooses which date the range bounds; the other one is not bounded. The condition is a
// range of state letters: every state, the portfolio's, the collected ones.
report_form::ListResult listEndorsed(const report_form::ListRequest& request) {
    const int type = request.filters.option(s("liste"));
    const int condition = request.filters.option(s("kosul"));
    if (type < 0)
        throw report_form::ListRefused{s("Lütfen Listeleme Türü bölümünde bir  değer seçiniz"), true};
    if (condition < 0)
        throw report_form::ListRefused{s("Lütfen koşul bölümünde bir  değer seçiniz"), true};
    const std::vector<std::pair<int, int>> bounds = accounts::rangeBounds(ranges(), request);
    const QString dated = type == 1 ? s("VADETARIHI") : s("FISTAR");
    QString sql =
        s("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 80 AND %1 BETWEEN ? AND ?").arg(dated);
    QVariantList params{request.ctx.sirketBilgileri().SIRKOD, request.filters.from, request.filters.to};
    static const std::pair<const char*, const char*> states[] = {{"A", "z"}, {"B", "B"}, {"T", "T"}};
    const auto& [lowState, highState] = states[std::clamp(condition, 0, 2)];
    sql += s(" AND TIP BETWEEN ? AND ?");
    params << s(lowState) << s(highState);
    for (std::size_t i = 0; i < ranges().size(); ++i) {
        sql += s(" AND COALESCE(`%1`, 0) BETWEEN ? AND ?").arg(QString::fromLatin1(ranges()[i].column));
        params << bounds[i].first << bounds[i].second;
    }
    sql += s(" ORDER BY %1, FIRKOD").arg(dated);
    report_form::ListResult result;
    result.rows = request.db.rows(sql, params);
    QVariantMap summary{
        {s("SIRKET"), request.ctx.sirketBilgileri().CompanyName.left(50)},
        {s("BASLANGICTARIHI"), request.filters.from},
        {s("BITISTARIHI"), request.filters.to},
        {s("LISTETURU"), type == 1 ? s("Vade Tarihine Göre") : s("Giriş Tarihine Göre")},
        {s("RAPOR_TARIH_TURU"), type == 1 ? s("Vade Tarih Aralığı") : s("Giriş Tarih Aralığı")}};
    static const char* const conditions[] = {"Tümü", "Portföyde Olan Çekler", "Tahsil Edilen Çekler"};
    summary.insert(s("KOSUL"), s(conditions[std::clamp(condition, 0, 2)]));
    accounts::nameRanges(summary, ranges(), request);
    result.summary = summary;
    result.totals = accounts::localFirstTotals(result.rows, request.ctx.sirketBilgileri().PARA);
    return result;
}

browse::BrowseColumn column(const char* field, const char* caption, bool amount = false) {
    return {QString::fromLatin1(field), s(caption), amount ? s("###,##0.#0") : QString()};
}

}  // namespace

report_form::ReportDeclaration endorsedChequesReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tmustericeklistesiciroolanlar");
    d.caption = s("Müşteri Çek Dökümleri Cirolu Çekler");
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    for (const RangeSpec& range : ranges()) d.filters.push_back(accounts::rangeFilter(range));
    d.filters.push_back(report_form::OptionFilter{
        s("liste"), s("Listeleme Türü"), {s("Giriş Tarihine Göre"), s("Vade Tarihine Göre")}, -1});
    d.filters.push_back(report_form::OptionFilter{
        s("kosul"), s("Koşul"), {s("Tümü"), s("Portföyde"), s("Tahsil Edilen")}, -1});
    d.datasetName = s("data");
    d.fields = text::words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA CEKNO FISTAR FIRKOD FIRADI TUTAR KAYIT FIRMAGRUPKODU "
        "FIRMAOZELKODU "
        "ACIKLAMA SATICIKODU USER TIP VADETARIHI TAHSILTARIHI BANKAKODU BANKAADI ODEMEYERI OZELKOD HESAPTURU "
        "DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
        "FIRMAALTGRUPKODU1 "
        "FIRMAALTGRUPKODU2 DURUM DURUMTARIHI DURUMTARIHI1 IADETARIHI EMANETBANKAKODU EMANETBANKAADI "
        "EMANETTARIHI");
    d.columns = {column("FISTAR", "Tarih"),
                 column("CEKNO", "Çek No"),
                 column("MAKBUZNO", "Makbuz No"),
                 column("FIRKOD", "Cari Kodu"),
                 column("FIRADI", "Cari Ünvanı"),
                 column("TUTAR", "Tutar", true),
                 column("DOVIZTUTAR", "Döv.Tutar", true),
                 column("DOVIZTURU", "Döv.Türü"),
                 column("DURUM", "Durum"),
                 column("VADETARIHI", "Vade Tarihi"),
                 column("TAHSILTARIHI", "Tahsil Tarihi"),
                 column("BANKAKODU", "Banka Kodu"),
                 column("BANKAADI", "Banka Adı")};
    d.footer = {{s("TUTAR"), report_form::FooterCell::Kind::Sum, s("###,##0.#0")},
                {s("DOVIZTUTAR"), report_form::FooterCell::Kind::Sum, s("###,##0.#0")}};
    d.summaryFields = text::words(
        "SIRKET HESAPTURU CARIGRUP CARIGRUP1 CARIGRUP2 CARIGRUP3 CARIHESAPADI MUSTERITEMSILCISI "
        "BASLANGICTARIHI "
        "BITISTARIHI BANKAADI LISTETURU KOSUL RAPOR_TARIH_TURU");
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("dovlist");
    d.totalsFields = {s("DOVIZTURU"), s("DOVIZTUTAR")};
    d.totalsColumns = {column("DOVIZTURU", "Türü"), column("DOVIZTUTAR", "Tutar", true)};
    d.list = &listEndorsed;
    d.templateFile = s("WRAPOR\\mustericekraporucirolucekler.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

}  // namespace zitra::cheques
