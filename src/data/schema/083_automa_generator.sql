-- Numbers of the manual automatic postings (CONDIA.AUTOMA, entry kind 30). A
-- deletion removes every line of a number, so two workstations posting at once
-- must never be given the same one.
CREATE GENERATOR GEN_CONDIA_AUTOMA;
