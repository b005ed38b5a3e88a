#pragma once

#include <QString>
#include <QStringView>

// Case by Turkish rules, whatever the process locale: i <-> İ and ı <-> I; every other letter as
// Unicode maps it. Codes and names are compared upper-cased in places, so "istanbul" must meet
// "İSTANBUL", not "ISTANBUL".
namespace zitra::format {

QString toUpperTurkish(QStringView text);
QString toLowerTurkish(QStringView text);

}  // namespace zitra::format
