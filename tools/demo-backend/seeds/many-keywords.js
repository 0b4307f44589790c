// A large keyword catalog for the benchmarks, topped up until the data set holds `count`
// keywords: every tenth with a description, and on the pictures of the newest shoot some
// assigned and some suggested, so that the keyword panel's rows show all their kinds.

const SUBJECTS = [
  'Jubel', 'Zweikampf', 'Kopfball', 'Torschuss', 'Parade', 'Eckball', 'Freistoss', 'Einwurf', 'Foul', 'Abseits',
  'Block', 'Angriff', 'Aufschlag', 'Annahme', 'Zuspiel', 'Pass', 'Dribbling', 'Sprint', 'Sprung', 'Sturz',
  'Fans', 'Fahnen', 'Trainer', 'Schiedsrichter', 'Bank', 'Pokal', 'Mannschaftsfoto', 'Einlaufen', 'Handshake', 'Maskottchen',
  'Ball', 'Netz', 'Tor', 'Tribüne', 'Anzeigetafel', 'Flutlicht', 'Regen', 'Schnee', 'Gegenlicht', 'Porträt',
];
const CONTEXTS = [
  'Heim', 'Auswärts', 'Halbzeit', 'Finale', 'Training', 'Turnier', 'Derby', 'Cup', 'Meisterschaft', 'Testspiel',
  'Damen', 'Herren', 'Junioren', 'Senioren', 'Halle', 'Rasen', 'Sand', 'Abend', 'Morgen', 'Saison',
];

export const keywordName = (i) => {
  const name = `${SUBJECTS[i % SUBJECTS.length]} ${CONTEXTS[Math.floor(i / SUBJECTS.length) % CONTEXTS.length]}`;
  const round = Math.floor(i / (SUBJECTS.length * CONTEXTS.length));
  return round === 0 ? name : `${name} ${round + 1}`;
};

export function addManyKeywords(state, { count = 10000 } = {}) {
  const taken = new Set(state.keywords.map((k) => k.name.toLowerCase()));
  const images = state.shoots.length > 0 ? state.images.filter((img) => img.shoot_id === state.shoots[0].id) : [];
  for (let i = 0; state.keywords.length < count; i++) {
    const name = keywordName(i);
    if (taken.has(name.toLowerCase())) continue;
    taken.add(name.toLowerCase());
    const keyword = { id: state.next.keyword++, name, prompt: i % 10 === 0 ? `photo of ${name.toLowerCase()}` : '' };
    state.keywords.push(keyword);
    if (images.length === 0) continue;
    const image = images[i % images.length];
    if (i % 7 === 0) state.imageKeywords.push({ image_id: image.id, keyword_id: keyword.id, state: 'manual' });
    else if (i % 11 === 0) state.suggestions.push({ image_id: image.id, keyword_id: keyword.id });
  }
  return state.keywords.length;
}
