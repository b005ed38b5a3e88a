-- The audit-log viewer reads the company's rows oldest first, a page at a time, in the order of every column
-- (the table has no key): the index gives a page without sorting every row of the company.
CREATE INDEX IF NOT EXISTS `ix_log_viewer_order`
  ON `log` (`SIRKOD`, `TARIH`, `SAAT`, `EKRAN`, `DURUM`, `KULLANICI`, `ACIKLAMA`);
