-- Pallet recipes and the handheld terminal's label rows.

-- Pallet recipe headers; the recipe number counts per company.
CREATE TABLE IF NOT EXISTS `paletreceteana` (
  `IDNO` BIGINT NOT NULL AUTO_INCREMENT,
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  `TARIH` DATE DEFAULT NULL,
  `RECETEKODU` INT NOT NULL DEFAULT 0,
  `MALKODU` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALADI` VARCHAR(100) DEFAULT NULL,
  `BIRIM` VARCHAR(5) DEFAULT NULL,
  `PARTINO` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `KKULLANICI` VARCHAR(30) DEFAULT NULL,
  `DKULLANICI` VARCHAR(30) DEFAULT NULL,
  `DTARIH` DATE DEFAULT NULL,
  `ACIKLAMA` VARCHAR(100) DEFAULT NULL,
  PRIMARY KEY (`SIRKOD`, `RECETEKODU`),
  UNIQUE KEY `uk_idno` (`IDNO`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
-- The change counter every save and delete of a recipe checks and raises, and the mark of a recipe saved
-- once (a header reserved as the entry opens holds none; recipes stored before the mark came count as saved).
ALTER TABLE `paletreceteana` ADD COLUMN IF NOT EXISTS `SURUM` BIGINT DEFAULT 0;
ALTER TABLE `paletreceteana` ADD COLUMN IF NOT EXISTS `KAYITLI` INT DEFAULT 1;

-- Material lines of a pallet recipe; a recipe's lines are always rewritten together.
CREATE TABLE IF NOT EXISTS `paletrecetedetay` (
  `IDNO` BIGINT NOT NULL AUTO_INCREMENT,
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL,
  `TARIH` DATE DEFAULT NULL,
  `RECETEKODU` DOUBLE DEFAULT 0,
  `ANAMALKODU` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALKODU` VARCHAR(100) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALADI` VARCHAR(100) DEFAULT NULL,
  `BIRIM` VARCHAR(5) DEFAULT NULL,
  `MIKTAR` DOUBLE DEFAULT 0,
  `DARA` DOUBLE DEFAULT 0,
  `FIYAT` DOUBLE DEFAULT 0,
  `TUTAR` DOUBLE DEFAULT 0,
  `MIKTARDURUMU` VARCHAR(100) DEFAULT NULL,
  `PARTINO` VARCHAR(20) COLLATE utf8mb4_bin DEFAULT NULL,
  `ACIKLAMA` VARCHAR(100) DEFAULT NULL,
  PRIMARY KEY (`IDNO`),
  KEY `ix_sirkod_recetekodu` (`SIRKOD`, `RECETEKODU`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- Filled by the handheld terminal outside the system; read and emptied by the label screen.
CREATE TABLE IF NOT EXISTS `barkodetiket` (
  `TARIH` DATE DEFAULT NULL,
  `SIRKOD` VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALKODU` VARCHAR(255) COLLATE utf8mb4_bin DEFAULT NULL,
  `MALADI` VARCHAR(100) DEFAULT NULL,
  `BIRIM` VARCHAR(5) DEFAULT NULL,
  `FIYAT1` DOUBLE DEFAULT 0,
  `FIYAT2` DOUBLE DEFAULT 0,
  KEY `ix_sirkod_tarih` (`SIRKOD`, `TARIH`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

-- The recipes a window reserved and no save wrote yet (KAYITLI below 1 or empty), which a new window looks
-- through for those a program that died left behind, found without reading every one of them.
CREATE INDEX IF NOT EXISTS `ix_paletreceteana_sirkod_kayitli` ON `paletreceteana` (`SIRKOD`, `KAYITLI`);
