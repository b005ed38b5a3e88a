-- Companies, users and their menu rights: read by every program at login, kept by the administration program.

CREATE TABLE IF NOT EXISTS `sirket` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `ADI` VARCHAR(40) DEFAULT NULL,
  `TELEFON` VARCHAR(40) DEFAULT NULL,
  `TELEFON1` VARCHAR(40) DEFAULT NULL,
  `FAKS` VARCHAR(40) DEFAULT NULL,
  `EMAIL` VARCHAR(40) DEFAULT NULL,
  `WEB` VARCHAR(40) DEFAULT NULL,
  `ADRES` VARCHAR(100) DEFAULT NULL,
  `SEHIR` VARCHAR(30) DEFAULT NULL,
  `VERGIDAIRESI` VARCHAR(40) DEFAULT NULL,
  `VERGINO` VARCHAR(12) COLLATE utf8mb4_bin DEFAULT NULL,
  `SSKNO` VARCHAR(40) COLLATE utf8mb4_bin DEFAULT NULL,
  `ACIKLAMA` VARCHAR(100) DEFAULT NULL,
  `DONEMBASLANGIC` DATE DEFAULT NULL,
  `DONEMBITIS` DATE DEFAULT NULL,
  `STOKKODUKONTROL` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `FORMAT` VARCHAR(40) COLLATE utf8mb4_bin DEFAULT NULL,
  `FATURACIKTISI` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `USER` VARCHAR(15) COLLATE utf8mb4_bin DEFAULT NULL,
  `STOKUYARI` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `CEKSENETUYARI` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `PARA` VARCHAR(100) COLLATE utf8mb4_bin DEFAULT NULL,
  `KASASTOK` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  PRIMARY KEY (`SIRKOD`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- SIFRE holds a salted Argon2id hash string, never the password; empty means the user has no password.
CREATE TABLE IF NOT EXISTS `user` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `KODU` VARCHAR(15) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `ADI` VARCHAR(40) DEFAULT NULL,
  `SIFRE` VARCHAR(255) COLLATE utf8mb4_bin DEFAULT NULL,
  `YETKI` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `DURUM` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `cari` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `stok` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `alis` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `satis` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `perakendeiade` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `perakende` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `fis` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `ekstre` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `borcalacak` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `kasa` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `alisiade` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `satisiade` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `tahsilatgirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `odemegirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `mustericekgirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `musterisenetgirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `firmacekcikisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `borcdekontugirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `alacakdekonturgirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `bakiyegorgirisi` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `fiyatgorgiris` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `bakiyegoster` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `gunsonuraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `isletmedurumraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `satisozeti` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `satiskarlilik` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `senetraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `mustericekraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `firmacekraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `depobazindastokraporu` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `stokgiriscikisrapuru` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `aylikanaliz` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  PRIMARY KEY (`SIRKOD`, `KODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE IF NOT EXISTS `yet` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `KULLANICI` SMALLINT NOT NULL DEFAULT 0,
  `MENUADI` VARCHAR(255) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `DURUM` SMALLINT DEFAULT 0,
  `SAYISI` SMALLINT DEFAULT 0,
  `VIS` SMALLINT DEFAULT 0,
  `CAPTION` VARCHAR(150) DEFAULT NULL,
  `SIRA` SMALLINT DEFAULT 0,
  `YAZDIRMA` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `SILME` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `DUZENLEME` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `IPTAL` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  `RESERVED` VARCHAR(1) COLLATE utf8mb4_bin DEFAULT NULL,
  PRIMARY KEY (`SIRKOD`, `KULLANICI`, `MENUADI`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

CREATE TABLE IF NOT EXISTS `yetkalip` (
  `SIRA` SMALLINT NOT NULL DEFAULT 0,
  `MENUADI` VARCHAR(80) COLLATE utf8mb4_bin DEFAULT NULL,
  `SAYISI` SMALLINT DEFAULT 0,
  `VIS` SMALLINT DEFAULT 0,
  `CAPTION` VARCHAR(150) DEFAULT NULL,
  PRIMARY KEY (`SIRA`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Code lists without company, exchange rates and the archives of deleted records.

-- One row: whether the profit on document lines is shown with VAT ("LI") or without ("SIZ").
CREATE TABLE IF NOT EXISTS `parametreler` (
  `KARGOSTERIMI` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
-- The table has no key, so a company's own choice is kept by adding the row only to an empty table.
INSERT INTO `parametreler` (`KARGOSTERIMI`)
  SELECT 'SIZ' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `parametreler`);

-- Exchange rates, one per company, day and currency name (the local currency has no rows).
CREATE TABLE IF NOT EXISTS `kur` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `TARIH` DATE NOT NULL,
  `CINSI` VARCHAR(10) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `KUR` DOUBLE DEFAULT 0,
  `USER` VARCHAR(40) COLLATE utf8mb4_bin DEFAULT NULL,
  UNIQUE KEY `kur_sirkod_tarih_cinsi` (`SIRKOD`, `TARIH`, `CINSI`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Account movements taken away by a deletion; rows are only ever added, so the table has no unique key.
CREATE TABLE IF NOT EXISTS `cop` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL,
  `FIRKOD` DOUBLE DEFAULT 0,
  `FIRMAADI` VARCHAR(100) DEFAULT NULL,
  `TARIH` DATE DEFAULT NULL,
  `BELGENO` DOUBLE DEFAULT 0,
  `SERINO` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL,
  `VADETARIHI` DATE DEFAULT NULL,
  `ISLEMTURU` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `USER` VARCHAR(40) COLLATE utf8mb4_bin DEFAULT NULL,
  `SATICIKODU` DOUBLE DEFAULT 0,
  `FIRMAGRUP` DOUBLE DEFAULT 0,
  `FIRMAALTGRUP` DOUBLE DEFAULT 0,
  `TUTAR` DOUBLE DEFAULT 0,
  `DOVIZTUTAR` DOUBLE DEFAULT 0,
  `DOVIZTURU` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `ACIKLAMA` VARCHAR(200) DEFAULT NULL,
  `TAHSILTARIHI` DATE DEFAULT NULL,
  `SIRA` DOUBLE DEFAULT 0,
  `HESAPTURU` DOUBLE DEFAULT 0,
  `MERKEZHESAP` DOUBLE DEFAULT 0,
  `FIRMAALTGRUPKODU1` DOUBLE DEFAULT 0,
  `FIRMAALTGRUPKODU2` DOUBLE DEFAULT 0,
  `BNO` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `DNO` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL,
  `KULLANICIADI` VARCHAR(40) DEFAULT NULL,
  `SAAT` VARCHAR(11) DEFAULT NULL,
  `SILTARIH` DATE DEFAULT NULL,
  `DONEM` DOUBLE DEFAULT 0,
  `BOLUM` DOUBLE DEFAULT 0,
  `ISYERI` DOUBLE DEFAULT 0,
  `MUHASEBEKODU` VARCHAR(24) COLLATE utf8mb4_bin DEFAULT NULL,
  KEY `ix_cop_sirkod_siltarih` (`SIRKOD`, `SILTARIH`),
  KEY `ix_cop_sirkod_firkod` (`SIRKOD`, `FIRKOD`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Item lines of deleted documents; append only.
CREATE TABLE IF NOT EXISTS `silinenurunler` (
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL,
  `TARIH` DATE DEFAULT NULL,
  `FISNO` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `BELGENO` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALKODU` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALADI` VARCHAR(100) DEFAULT NULL,
  `BIRIM` VARCHAR(5) DEFAULT NULL,
  `MIKTAR` DOUBLE DEFAULT 0,
  `FIYAT` DOUBLE DEFAULT 0,
  `TUTAR` DOUBLE DEFAULT 0,
  `ISLEM` VARCHAR(60) DEFAULT NULL,
  `SILTARIHI` DATE DEFAULT NULL,
  `SILSAAT` VARCHAR(10) DEFAULT NULL,
  `KULLANICI` VARCHAR(30) DEFAULT NULL,
  KEY `ix_silinenurunler_sirkod_tarih` (`SIRKOD`, `TARIH`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Names of the stock-document types.
CREATE TABLE IF NOT EXISTS `fistur` (
  `FISKODU` DOUBLE NOT NULL DEFAULT 0,
  `ADI` VARCHAR(30) DEFAULT NULL,
  PRIMARY KEY (`FISKODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
INSERT IGNORE INTO `fistur` (`FISKODU`, `ADI`) VALUES
  (10,'ALIŞ FATURASI'),(11,'ALIŞ İADE FATURASI'),(15,'Stok Kartı'),(20,'SATIŞ FATURASI'),
  (21,'SATIŞ İADE FATURASI'),(100,'PERAKENDE SATIŞ FİŞİ'),(110,'ALINAN HİZMET FATURASI'),
  (120,'KESİLEN HİZMET FATURASI'),(125,'BANKA HİZMET FATURASI'),(200,'BAHÇEDEN GİRİŞ'),
  (219,'STOK AÇILIŞ FİŞİ / DEVİR FİŞİ'),(224,'ALIŞ FİŞİ'),(225,'SATIŞ FİŞİ'),(226,'STOK SARF  ÇIKIŞ FİŞİ'),
  (227,'STOK FİRE FİŞİ'),(228,'STOK SAİR ÇIKIŞ FİŞİ'),(229,'STOK SAİR GİRİŞ FİŞİ'),
  (232,'ÜRETİMDEN GİRİŞ FİŞİ'),(233,'Ambar Transfer Fişi'),(300,'Çavuş Yevmiye Girişi'),(350,'Yevmiye Fişi');

-- Names of the movement and document types shown in slip lists.
CREATE TABLE IF NOT EXISTS `islemtur` (
  `FISKODU` DOUBLE NOT NULL DEFAULT 0,
  `ADI` VARCHAR(30) DEFAULT NULL,
  PRIMARY KEY (`FISKODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
INSERT IGNORE INTO `islemtur` (`FISKODU`, `ADI`) VALUES
  (10,'ALIŞ FATURASI'),(11,'ALIŞ İADE FATURASI'),(15,'Stok Kartı'),(20,'SATIŞ FATURASI'),
  (21,'SATIŞ İADE FATURASI'),(100,'PERAKENDE SATIŞ FİŞİ'),(110,'ALINAN HİZMET FATURASI'),
  (120,'KESİLEN HİZMET FATURASI'),(125,'BANKA HİZMET FATURASI'),(200,'BAHÇEDEN GİRİŞ'),
  (219,'STOK AÇILIŞ FİŞİ / DEVİR FİŞİ'),(224,'ALIŞ FİŞİ'),(225,'SATIŞ FİŞİ'),(226,'STOK SARF  ÇIKIŞ FİŞİ'),
  (227,'STOK FİRE FİŞİ'),(228,'STOK SAİR ÇIKIŞ FİŞİ'),(229,'STOK SAİR GİRİŞ FİŞİ'),
  (232,'ÜRETİMDEN GİRİŞ FİŞİ'),(233,'Ambar Transfer Fişi'),(300,'Çavuş Yevmiye Girişi'),(350,'Yevmiye Fişi'),
  (240,'SATIŞ HEDEF GİRİŞİ');

-- Names of the payment types.
CREATE TABLE IF NOT EXISTS `odmtur` (
  `FISKODU` DOUBLE NOT NULL DEFAULT 0,
  `ADI` VARCHAR(30) DEFAULT NULL,
  PRIMARY KEY (`FISKODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
-- Spelled as the retail slips compare them; "KREDI KARTI" is what the touch slip stores for a card sale.
INSERT IGNORE INTO `odmtur` (`FISKODU`, `ADI`) VALUES
  (1,'PESIN'),(2,'VERESIYE'),(3,'KREDİ'),(4,'KREDI KARTI');

-- Material types of the stock cards (code and name copied into the card).
CREATE TABLE IF NOT EXISTS `malzemetip` (
  `KODU` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `ACIKLAMA` VARCHAR(30) DEFAULT NULL,
  PRIMARY KEY (`KODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
-- "HAMMADDE" and "YARI MAMUL" are the names the production pickers and their input check look for.
INSERT IGNORE INTO `malzemetip` (`KODU`, `ACIKLAMA`) VALUES
  ('1','TİCARİ MAL'),('2','MAMUL'),('3','MEYVE'),('4','KASA'),('5','HAMMADDE'),('6','YARI MAMUL');

-- Units of measure of the stock card dimensions; the description is what the card stores (at most 20 characters).
CREATE TABLE IF NOT EXISTS `olcubirimler` (
  `ACIKLAMA` VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (`ACIKLAMA`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- The two sides a slip line can take.
CREATE TABLE IF NOT EXISTS `borcalacak` (
  `ADI` VARCHAR(10) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  PRIMARY KEY (`ADI`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
INSERT IGNORE INTO `borcalacak` (`ADI`) VALUES
  ('BORC'),
  ('ALACAK');

-- Fiscal periods; readers take the first row as the period keys of a new account card.
CREATE TABLE IF NOT EXISTS `malidonem` (
  `DONEM` DOUBLE DEFAULT 0,
  `SIRA` DOUBLE DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Names of the account movement types, keyed like the movement type of the ledger (a number written as text).
CREATE TABLE IF NOT EXISTS `fishareket` (
  `KODU` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `ADI` VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (`KODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- The deletion archives get a row number of their own as their primary key: a replicating server needs one on
-- every table it writes to apply and check its rows.
ALTER TABLE `cop` ADD COLUMN IF NOT EXISTS `IDNO` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY;
-- The archived movement's kind is kept whole, the vouchers' four-figure kinds too; a database made with the
-- narrower column gets the wider one, its stored kinds kept.
ALTER TABLE `cop` MODIFY COLUMN `ISLEMTURU` VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL;
ALTER TABLE `silinenurunler` ADD COLUMN IF NOT EXISTS `IDNO` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY;

-- The change counters of the rows the administration windows, the parameter window and the rate entry load
-- and write back: every write raises it (or stores the save's mark), and a window that loaded another value is
-- refused instead of writing over what another window saved meanwhile. The rights catch-up at login raises it
-- on a row it changes, so a rights window open on that user writes nothing over it.
ALTER TABLE `sirket` ADD COLUMN IF NOT EXISTS `SURUM` BIGINT DEFAULT 0;
ALTER TABLE `user` ADD COLUMN IF NOT EXISTS `SURUM` BIGINT DEFAULT 0;
ALTER TABLE `yet` ADD COLUMN IF NOT EXISTS `SURUM` BIGINT DEFAULT 0;
ALTER TABLE `kur` ADD COLUMN IF NOT EXISTS `SURUM` BIGINT DEFAULT 0;
