// A club's worth of known persons for the benchmarks: names, shirt numbers and teams (80 teams
// at most), topped up until the data set holds `count` persons. Every person gets a picture
// (the backend draws one for any known person).

const FIRST = [
  'Luca', 'Noah', 'Elias', 'Jonas', 'Leon', 'Mia', 'Lea', 'Nina', 'Sara', 'Emma',
  'Liam', 'Matteo', 'Levin', 'Finn', 'Nico', 'Lina', 'Elena', 'Laura', 'Julia', 'Anna',
  'David', 'Samuel', 'Tim', 'Jan', 'Timo', 'Alina', 'Lara', 'Chiara', 'Sophie', 'Nora',
  'Ben', 'Gian', 'Mattia', 'Robin', 'Joel', 'Livia', 'Zoe', 'Ronja', 'Elin', 'Aline',
  'Fabio', 'Luis', 'Dario', 'Yanick', 'Cédric', 'Mara', 'Selina', 'Céline', 'Jana', 'Leonie',
];
const LAST = [
  'Meier', 'Brunner', 'Frei', 'Keller', 'Baumann', 'Gerber', 'Huber', 'Schmid', 'Weber', 'Müller',
  'Steiner', 'Fischer', 'Moser', 'Widmer', 'Zimmermann', 'Wyss', 'Graf', 'Roth', 'Suter', 'Bachmann',
  'Kälin', 'Hofmann', 'Lüthi', 'Arnold', 'Studer', 'Egli', 'Marti', 'Vogel', 'Bühler', 'Sutter',
  'Berger', 'Koch', 'Bühlmann', 'Hess', 'Stalder', 'Ammann', 'Wenger', 'Keller-Frei', 'Lehmann', 'Zürcher',
  'Kunz', 'Gisler', 'Imhof', 'Betschart', 'Aebi', 'Schneider', 'Fuchs', 'Kaufmann', 'Hauser', 'Meyer',
  'Frey', 'Sommer', 'Schwarz', 'Peter', 'Burri', 'Rüegg', 'Mathis', 'Rohner', 'Küng', 'Lang',
  'Wolf', 'Bosshard', 'Blaser', 'Bieri', 'Christen', 'Tanner', 'Eberle', 'Baur', 'Kuster', 'Ott',
  'Furrer', 'Gasser', 'Hürlimann', 'Jäggi', 'Knecht', 'Locher', 'Nussbaum', 'Probst', 'Rey', 'Stucki',
  'Thommen', 'Vetsch', 'Wälti', 'Zaugg', 'Amstutz', 'Brändli', 'Caduff', 'Dietrich', 'Erni', 'Flury',
  'Gut', 'Haller', 'Iten', 'Jost', 'Kessler', 'Lanz', 'Mosimann', 'Nyffeler', 'Oberli', 'Pfister',
];
const CLUBS = [
  'FC Wettingen', 'Volley Smash', 'HC Baden', 'FC Aarau', 'TV Zofingen', 'BC Lenzburg', 'UHC Brugg', 'FC Wohlen',
  'VBC Olten', 'HC Suhr', 'FC Baden', 'TV Möhlin', 'SC Zurzach', 'FC Muri', 'VC Kanti', 'HV Birseck',
  'FC Lenzburg', 'TSV Frick', 'UHC Aarau', 'BC Rheinfelden',
];
const CATEGORIES = ['U15', 'U17', 'Damen 1', 'Herren 1'];

export const teamName = (i) => `${CLUBS[i % CLUBS.length]} ${CATEGORIES[Math.floor(i / CLUBS.length) % CATEGORIES.length]}`;

// The i-th generated name; the first 5,000 are all different, later ones carry a count.
export function personName(i) {
  const name = `${FIRST[i % FIRST.length]} ${LAST[Math.floor(i / FIRST.length) % LAST.length]}`;
  const round = Math.floor(i / (FIRST.length * LAST.length));
  return round === 0 ? name : `${name} ${round + 1}`;
}

export function addManyPersons(state, { count = 2000, teams = 80 } = {}) {
  const taken = new Set(state.persons.map((p) => p.name.toLowerCase()));
  // A shirt number is worn once per team.
  const worn = new Set(state.persons.filter((p) => p.number !== null).map((p) => `${p.team}#${p.number}`));
  const teamCount = Math.max(1, Math.min(teams, CLUBS.length * CATEGORIES.length));
  for (let i = 0; state.persons.length < count; i++) {
    const name = personName(i);
    if (taken.has(name.toLowerCase())) continue;
    taken.add(name.toLowerCase());
    const team = i % 41 === 40 ? null : teamName(i % teamCount);
    let number = null;
    if (i % 13 !== 12) {
      let n = 1 + (Math.floor(i / teamCount) % 99);
      while (worn.has(`${team}#${n}`)) n += 1;
      number = String(n);
      worn.add(`${team}#${number}`);
    }
    state.persons.push({ id: state.next.person++, name, number, team });
  }
  return state.persons.length;
}
