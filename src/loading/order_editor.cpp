#include "loading/order_editor.h"

#include "documents/family/number_text.h"
#include "loading/loading_documents.h"
#include "loading/slip_store.h"
#include "text/source_text.h"

namespace zitra::loading {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

documents::DocumentProfile orderProfile() {
    using namespace documents;
    DocumentProfile p;
    p.type = kOrderType;
    p.tables.header = QStringLiteral("n_umemrifis");
    p.tables.lines = QStringLiteral("n_umemridetay");
    p.tables.typeColumn.clear();
    p.tables.lineNumberColumn = QStringLiteral("IDNO");
    p.className = QStringLiteral("TYUKLEMEEMRIGIRISI");
    p.caption = QStringLiteral("Araç Yükleme Emri Girişi");
    p.documentWord = QStringLiteral("Fiş");
    p.dateColumn = QStringLiteral("TARIH");
    p.savesOnDateColumn = true;
    p.savedMarker = QStringLiteral("KAYITLI");
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    p.typedOverKey = TypedOverKey::StoresCopy;
    p.reservation = HeaderReservation::OnLeavingNumber;
    p.printedNumber = PrintedNumberProposal::LatestByDate;
    declareLoadingDocument(p);
    p.changedCloseQuestion = QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ ");
    p.closeAsks = documents::CloseQuestion::SaveOrNotWithLines;
    p.quantityColumn = QStringLiteral("NETKG");
    p.lineEndColumn = QStringLiteral("TUTARI");
    p.lineColumnsFromHeader = {"ADRESI",       "SEHIR",         "ULKE",        "SATISSEKLI",
                               "PARTINO",      "NAKLIYECI",     "ARACPLAKA",   "SOFORADI",
                               "SOFORTELEFON", "BASLAMATARIHI", "BITISTARIHI", "DOVIZTURU"};
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number},
        {"FATNO", "Belge No", K::Number},
        {"TARIH", "Tarihi", K::Date},
        {"PARTINO", "Parti No"},
        {"SATISSEKLI", "Satış Şekli"},
        {"FIRKOD", "Alıcı Kodu"},
        {"FIRMAADI", "Alıcı Ünvanı"},
        {"ADRESI", "Alıcı Adresi"},
        {"SEHIR", "Alıcı Şehir"},
        {"ULKE", "Alıcı Ülke"},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"NAKLIYECI", "Nakliyeci"},
        {"ARACPLAKA", "Araç Plakası"},
        {"SOFORADI", "Şoför Adı"},
        {"SOFORTELEFON", "Telefon No"},
        {"BASLAMATARIHI", "Başlama Tarihi", K::Date},
        {"BITISTARIHI", "Bitiş Tarihi", K::Date},
        {"ACIKLAMA", "Açıklama", K::Memo},
    };
    // Enter and Down lead to the next field, Up to the one before; the telephone leads into the grid.
    const QStringList chain{"FISNO",     "FATNO",     "TARIH",     "PARTINO",  "SATISSEKLI",
                            "FIRKOD",    "FIRMAADI",  "ADRESI",    "SEHIR",    "ULKE",
                            "DOVIZTURU", "NAKLIYECI", "ARACPLAKA", "SOFORADI", "SOFORTELEFON"};
    for (HeaderField& field : p.headerFields) {
        const qsizetype at = chain.indexOf(field.column);
        field.navyFocus = field.kind != K::Date;
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
        if (at < 0)
            continue;
        const QString next = at + 1 < chain.size() ? chain[at + 1] : QString::fromLatin1(kToGrid);
        field.keys = {next, at > 0 ? chain[at - 1] : QString(), next};
    }
    const auto text = [](const char* field, const char* title) {
        GridColumn column{field, title};
        column.textCells = true;
        return column;
    };
    const auto amount = [](const char* field, const char* title) {
        GridColumn column{field, title};
        column.mask = QStringLiteral("###,##0.#0");
        return column;
    };
    p.gridColumns = {{"MALKODU", "Mal.Kodu"},
                     text("MALADI", "Malzeme Adı"),
                     text("MALCINSI", "Malzeme Cinsi"),
                     text("BOY", "Boy"),
                     text("AMBALAJ", "Ambalaj"),
                     {"PALETSAYISI", "Palet Sayısı"},
                     {"PARCASAYISI", "Parça Miktar"},
                     {"BURUTKG", "Bürüt KG"},
                     {"NETKG", "Net KG"},
                     amount("FIYATI", "Fiyat"),
                     amount("TUTARI", "Tutar"),
                     {"DOVIZTURU", "Döviz Türü", true}};
    p.actions = loadingActions({{EditorCommand::StockCard, "Stok Kartı Ekle"}});
    p.memberCommands = {EditorCommand::StockCard};
    return p;
}

void applyOrderLineRule(DocRow& line, const QString& field, const DocRow& accepted) {
    if (field == QLatin1String("TUTARI")) {
        const double net = line.num("NETKG");
        line.set("FIYATI", net != 0 ? line.num("TUTARI") / net : 0.0);
    } else if (field == QLatin1String("FIYATI") || field == QLatin1String("NETKG")) {
        line.set("TUTARI", line.num("NETKG") * line.num("FIYATI"));
    } else if (field == QLatin1String("MALADI")) {
        line.set("MALADI", accepted.isValid() ? accepted.value("MALADI") : QVariant());
    }
}

void takeOrderItem(DocRow& line, const QVariantMap& card) {
    const QString name = card.value(QStringLiteral("ADI")).toString();
    if (line.text("MALADI") != name) {
        line.set("TUTARI", 0.0);
        line.set("NETKG", 0.0);
    }
    line.set("MALKODU", card.value(QStringLiteral("KODU")));
    line.set("MALADI", name);
}

double orderTotal(const std::vector<DocRow>& lines) {
    double total = 0;
    for (const DocRow& line : lines) total += line.num("TUTARI");
    return total;
}

double storedOrderBuyer(db::Database& db, const QString& company, double number) {
    return db
        .scalar(
            QStringLiteral("SELECT COALESCE(FIRKOD, 0) + 0 FROM n_umemrifis WHERE SIRKOD = ? AND FISNO = ?"),
            {company, number})
        .toDouble();
}

OrderEditor::OrderEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, orderProfile(), std::move(login)) {}

std::optional<OrderEditor::Refusal> OrderEditor::headerRefusal() const {
    static const std::pair<const char*, const char*> required[] = {
        {"PARTINO", "Parti No Belirtmediniz"},        {"SATISSEKLI", "Satış Şeklini Belirtmediniz"},
        {"FIRKOD", "Alıcı Bilgisi Girmediniz"},       {"NAKLIYECI", "Nakliyeci Bilgisi Girmediniz"},
        {"ARACPLAKA", "Araç Plakası Girmediniz"},     {"SOFORADI", "Soför Adı Girmediniz"},
        {"SOFORTELEFON", "Soför Telefonu Girmediniz"}};
    for (const auto& [column, message] : required)
        if (header().text(s(column)).trimmed().isEmpty())
            return Refusal{QString::fromUtf8(message), s(column)};
    return std::nullopt;
}

void OrderEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    // The work's start and end are the order's date until the user gives others.
    header().set("BASLAMATARIHI", header().value("TARIH"));
    header().set("BITISTARIHI", header().value("TARIH"));
}

void OrderEditor::headerUpsert() {
    // A stored order shown under another number is written by its save alone (as a copy there).
    if (isLoaded() && !holdsRow())
        return;
    DocumentEditor::headerUpsert();
}

OrderEditor::AccountEntry OrderEditor::accountEnter(double code) {
    AccountEntry entry;
    accountFound_ = false;
    const auto account = activeAccount(db_, login_.company, code);
    if (!account)
        return entry;
    accountFound_ = true;
    entry.found = true;
    const auto a = [&account](const char* column) { return account->value(s(column)).toString(); };
    DocRow& h = header();
    h.set("FIRKOD", documents::numberText(code));
    h.set("FIRMAADI", a("FIRMAADI").left(150));
    h.set("ADRESI", a("ADRES1").left(150));
    h.set("SEHIR", a("SEHIR"));
    h.set("ULKE", a("ULKE"));
    h.set("DOVIZTURU", a("DOVIZCINSI"));
    markChanged();
    return entry;
}

OrderEditor::LineResult OrderEditor::lineLookupCode(int row) {
    DocRow& line = lines()[std::size_t(row)];
    const QString code = line.text("MALKODU").trimmed();
    if (code.isEmpty())
        return LineResult::Untouched;
    const auto card = stockCard(db_, login_.company, code);
    if (!card)
        return LineResult::NoCard;
    takeOrderItem(line, *card);
    markChanged();
    mirrorLineSync(row);
    return LineResult::Updated;
}

OrderEditor::LineResult OrderEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("MALKODU"))
        return lineLookupCode(row);
    DocRow& line = lines()[std::size_t(row)];
    applyOrderLineRule(line, column, mirror()[std::size_t(row)]);
    const bool changed = !(line == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

std::optional<OrderEditor::Refusal> OrderEditor::saveRefusal(const std::vector<DocRow>& lines) const {
    if (auto refusal = headerRefusal())
        return refusal;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString code = lines[i].text("MALKODU").trimmed();
        if (code.isEmpty() || code == QLatin1String("0"))
            return Refusal{QStringLiteral("Stok Belirtmediniz"), QStringLiteral("MALKODU"), int(i)};
    }
    return std::nullopt;
}

}  // namespace zitra::loading
