// The schema files themselves are compiled in as resources under :/schema; this library only carries them.
