"""Procedural sprite and sound generators for the bubble game (standard library only)."""
