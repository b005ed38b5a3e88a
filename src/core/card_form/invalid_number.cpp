/*
 * Builds the Turkish messages that refuse a save, each naming the field by its caption.
 */
#include "card_form/invalid_number.h"

namespace zitra::card_form {

QString invalidNumberMessage(const QString& caption, const QString& text) {
    // Both values go into a single arg() call, which fills the places in one pass: a typed "%1" is
    // shown as typed, not replaced.
    return QStringLiteral("%1 Alanına Yazılan \"%2\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
        .arg(caption, text);
}

QString figureOutOfRangeMessage(const QString& caption) {
    return QStringLiteral("%1 Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı").arg(caption);
}

QString invalidDateMessage(const QString& caption, const QString& text) {
    return QStringLiteral("%1 Alanına Yazılan \"%2\" Geçerli Bir Tarih Değil. Kayıt Yapılmadı")
        .arg(caption, text);
}

QString invalidTimeMessage(const QString& caption, const QString& text) {
    return QStringLiteral("%1 Alanına Yazılan \"%2\" Geçerli Bir Saat Değil. Kayıt Yapılmadı")
        .arg(caption, text);
}

}  // namespace zitra::card_form
