export const navItems = [
  { route: 'home', label: 'Start', symbol: '\u2302' },
  { route: 'people', label: 'Personen', symbol: '\u263A' },
  { route: 'settings', label: 'Einstellungen', symbol: '\u2699' },
] as const;
