#include "admin/user_code.h"

#include <QRegularExpression>

namespace zitra::admin {

UserCodeCheck checkUserCode(const QString& code) {
    if (code.isEmpty() || code == QLatin1String("0"))
        return UserCodeCheck::EmptyOrZero;
    static const QRegularExpression plain(QStringLiteral("^[1-9][0-9]{0,4}$"));
    if (!plain.match(code).hasMatch() || code.toInt() > 32767)
        return UserCodeCheck::NotPlainNumber;
    return UserCodeCheck::Valid;
}

QString userCodeMessage(UserCodeCheck check) {
    switch (check) {
        case UserCodeCheck::Valid:
            return {};
        case UserCodeCheck::EmptyOrZero:
            return QStringLiteral("Kullanıcı Kodu Sıfır yada boş olamaz !");
        case UserCodeCheck::NotPlainNumber:
            return QStringLiteral(
                "Kullanıcı Kodu 1 ile 32767 arasında bir tam sayı olmalıdır (işaret, boşluk ve baştaki sıfır "
                "olmadan) !");
    }
    return {};
}

std::optional<int> userNumber(const QString& code) {
    if (checkUserCode(code) != UserCodeCheck::Valid)
        return std::nullopt;
    return code.toInt();
}

}  // namespace zitra::admin
