#include "db/db_error.h"

#include <QStringList>
#include <array>

namespace zitra::db {

namespace {

struct Kind {
    std::initializer_list<const char*> codes;
    const char* sentence;
};

// Our sentence for each kind of failure, by the server's (or client library's) error number.
// A cluster node cut off from the others serves no statement until it has rejoined them (1047: not yet
// prepared for application use), and fails the commit of one it took (1180, nothing kept): to the program it
// is a server not reached, and a commit it failed so is one whose outcome the program cannot know.
const std::array<Kind, 13> kKinds{{
    {{"2002", "2003", "2005", "1047", "1180"},
     "Veritabanı sunucusuna bağlanılamadı. Sunucunun açık ve ağdan ulaşılabilir olduğunu denetleyin."},
    {{"2006", "2013", "2055", "1053", "1927", "4031"},
     "Veritabanı sunucusuyla bağlantı koptu; işlem kaydedilmedi. Sunucuya yeniden ulaşılınca tekrar "
     "deneyin."},
    {{"1045"}, "Veritabanı kullanıcı adı ya da şifresi sunucu tarafından kabul edilmedi."},
    {{"1044", "1142", "1143", "1227", "1370"}, "Veritabanı kullanıcısının bu işlem için yetkisi yok."},
    {{"1049"}, "Ayarlarda adı geçen veritabanı sunucuda bulunamadı."},
    {{"1062", "1586"}, "Bu anahtarla kayıtlı başka bir kayıt var; kayıt yapılmadı."},
    {{"1406"}, "Girilen bilgi alanına sığmıyor; kayıt yapılmadı."},
    {{"1048"}, "Boş bırakılamayacak bir alan boş; kayıt yapılmadı."},
    {{"1264", "1265", "1292", "1366", "1367"},
     "Girilen değer alanın türüne ya da sınırlarına uymuyor; kayıt yapılmadı."},
    {{"1205", "1213"},
     "Kayıt başka bir kullanıcının işlemi tarafından kilitli; işlem yapılmadı. Biraz sonra tekrar deneyin."},
    {{"1146", "1054"},
     "Veritabanında beklenen bir tablo ya da alan yok; veritabanı bu sürüme göre kurulmamış olabilir."},
    {{"1451", "1452"}, "Kayıt başka kayıtlarla ilişkili olduğundan işlem yapılamadı."},
    {{"1114", "1021"}, "Veritabanı diski dolu; kayıt yapılmadı."},
}};

const char* const kGeneralSentence = "Veritabanı işlemi yapılamadı.";

// A lost connection met by a read: nothing was to be kept, and what the window asked for is not shown.
const char* const kLostOnReadSentence =
    "Veritabanı sunucusuyla bağlantı koptu; liste okunamadı. Sunucuya yeniden ulaşılınca tekrar deneyin.";

bool hasCode(const Kind& kind, const QString& code) {
    for (const char* c : kind.codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

QString sentenceFor(const QString& code, StatementKind statement) {
    if (statement == StatementKind::Read && hasCode(kKinds[1], code))
        return QString::fromUtf8(kLostOnReadSentence);
    // A server behind a forwarder that takes the connection and then loses it (the server stopped behind a
    // relay or a cluster's proxy) fails the handshake as a lost connection: nothing was to be saved yet.
    if (statement == StatementKind::Opening && hasCode(kKinds[1], code))
        return QString::fromUtf8(kKinds[0].sentence);
    for (const Kind& kind : kKinds)
        if (hasCode(kind, code))
            return QString::fromUtf8(kind.sentence);
    return QString::fromUtf8(kGeneralSentence);
}

}  // namespace

DbError::DbError(const QString& message, const QString& nativeCode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message),
      nativeCode_(nativeCode),
      statement_(statement) {}

DbError DbError::fromServer(const QString& serverText, const QString& nativeCode, const QString& statement,
                            StatementKind kind) {
    const QString detail = serverText.trimmed();
    QString message = sentenceFor(nativeCode, kind);
    if (!detail.isEmpty())
        message += QStringLiteral("\n\nAyrıntı: ") + detail;
    DbError error(message, nativeCode, statement);
    error.detail_ = detail;
    return error;
}

bool DbError::isConnectionLost() const {
    return isConnectionLossCode(nativeCode_);
}

bool isConnectionLossCode(const QString& nativeCode) {
    return hasCode(kKinds[0], nativeCode) || hasCode(kKinds[1], nativeCode);
}

}  // namespace zitra::db
