-- The monthly run reads each of its statements once per month for every link
-- pair: the month filters below (credits by DESALD.DTLAN) and the RD clause's
-- list of RD commitments are what those statements look up.
CREATE INDEX IX_DESALD_MES ON DESALD COMPUTED BY (EXTRACT(MONTH FROM DTLAN));
CREATE INDEX IX_DESPES_TPEM ON DESPES (TPEM);
