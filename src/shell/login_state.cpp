/*
 * Turns the rows chosen at the login into the session state that the main window works from.
 * fillLoginState copies company, user and settings values into TSirketBilgileri;
 * loggedInUserNumber later parses the user code back out of it, and two small helpers build the
 * window caption and the status text. Nothing here queries the database or reports an error, so a
 * missing column shows up only as an empty field.
 */
#include "shell/login_state.h"

#include <QVariant>

namespace zitra::shell {

namespace {

// A column the record lacks, or one that is NULL, gives an empty string. QSqlRecord matches column
// names without regard to case.
QString text(const QSqlRecord& record, const char* column) {
    return record.value(QString::fromUtf8(column)).toString();
}

}  // namespace

// Fields not assigned here keep their earlier value, such as LANG, which startUp sets before the
// login.
void fillLoginState(session::TSirketBilgileri& login, const QSqlRecord& company, const QSqlRecord& user,
                    const settings::ServerSettings& settings, const QString& workDate) {
    login.DONEM = 1;
    login.DONEMKODU = 1;

    login.SIRKOD = text(company, "SIRKOD");
    login.STOKUYARI = text(company, "STOKUYARI");
    login.CEKSENETUYARI = text(company, "CEKSENETUYARI");
    login.SSKNO = text(company, "SSKNO");
    login.PARA = text(company, "PARA");
    login.SirketUSER = text(company, "USER");
    login.CompanyName = text(company, "ADI");

    login.UserCode = text(user, "KODU");
    login.UserName = text(user, "ADI");
    login.YETKI = text(user, "YETKI");
    // The user's flag columns that govern a button of the main window, under the same names.
    struct Right {
        QString session::TSirketBilgileri::*field;
        const char* column;
    };
    using S = session::TSirketBilgileri;
    // Each entry ties a member pointer to the column it is filled from, so a new right needs a
    // QString field and a line here. Two fields may share a column: odemegirisi and odemegirisi2
    // both do.
    static const Right rights[] = {
        {&S::cari, "cari"},
        {&S::stok, "stok"},
        {&S::alis, "alis"},
        {&S::satis, "satis"},
        {&S::odemegirisi, "odemegirisi"},
        {&S::fis, "fis"},
        {&S::ekstre, "ekstre"},
        {&S::borcalacak, "borcalacak"},
        {&S::kasa, "kasa"},
        {&S::alisiade, "alisiade"},
        {&S::satisiade, "satisiade"},
        {&S::tahsilatgirisi, "tahsilatgirisi"},
        {&S::odemegirisi2, "odemegirisi"},
        {&S::mustericekgirisi, "mustericekgirisi"},
        {&S::musterisenetgirisi, "musterisenetgirisi"},
        {&S::firmacekcikisi, "firmacekcikisi"},
        {&S::borcdekontugirisi, "borcdekontugirisi"},
        {&S::alacakdekonturgirisi, "alacakdekonturgirisi"},
        {&S::bakiyegorgirisi, "bakiyegorgirisi"},
        {&S::fiyatgorgiris, "fiyatgorgiris"},
        {&S::bakiyegoster, "bakiyegoster"},
        {&S::gunsonuraporu, "gunsonuraporu"},
        {&S::isletmedurumraporu, "isletmedurumraporu"},
        {&S::satisozeti, "satisozeti"},
        {&S::satiskarlilik, "satiskarlilik"},
        {&S::senetraporu, "senetraporu"},
        {&S::mustericekraporu, "mustericekraporu"},
        {&S::firmacekraporu, "firmacekraporu"},
        {&S::depobazindastokraporu, "depobazindastokraporu"},
        {&S::stokgiriscikisrapuru, "stokgiriscikisrapuru"},
        {&S::aylikanaliz, "aylikanaliz"},
    };
    for (const Right& r : rights) login.*r.field = text(user, r.column);

    login.DATAYOLU = settings.DATAYOLU;
    login.ARSIVYOLU = settings.ARSIVYOLU;
    login.KASACARIKODU = settings.KASACARIKODU;
    login.WorkDate = workDate;
}

std::optional<int> loggedInUserNumber(const session::TSirketBilgileri& login) {
    bool ok = false;
    const int number = login.UserCode.toInt(&ok);
    // "0" converts without error and so needs its own test. "12a" and "3000000000" fail the
    // conversion, while "-3" comes back as -3.
    if (!ok || number == 0)
        return std::nullopt;
    return number;
}

QString mainCaptionFor(const QString& companyName) {
    return companyName + QString(52, QLatin1Char(' ')) + kMainCaption;
}

QString userStatusText(const QString& userName) {
    return QStringLiteral("Kullanıcı: ") + userName;
}

}  // namespace zitra::shell
