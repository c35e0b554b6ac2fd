// The shared library is the rooms' objects linked together; this file only
// gives its target a source of its own.
