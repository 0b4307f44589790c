// The demo's seeded data set: a few team shoots with faces, groups, named persons with shirt
// numbers and teams, keywords with assignments, shirt conflicts and a failed job.

const TEAMS = ['FC Wettingen U17', 'Volley Smash Damen'];

const PERSONS = [
  ['Luca Meier', '7', TEAMS[0]],
  ['Noah Brunner', '10', TEAMS[0]],
  ['Elias Frei', '4', TEAMS[0]],
  ['Jonas Keller', '9', TEAMS[0]],
  ['Leon Baumann', '1', TEAMS[0]],
  ['Mia Gerber', '12', TEAMS[1]],
  ['Lea Huber', '3', TEAMS[1]],
  ['Nina Schmid', '8', TEAMS[1]],
  ['Sara Weber', null, TEAMS[1]],
  ['Trainer Roth', null, null],
];

const SHOOTS = [
  { name: 'Hallenturnier Baden', folder: '/home/demo/Bilder/2026-12-05 Hallenturnier Baden', count: 8, team: 0, failed: true },
  { name: 'Volley Smash – Cupfinal', folder: '/home/demo/Bilder/2026-11-28 Volley Cupfinal', count: 16, team: 1 },
  { name: 'FC Wettingen U17 – Heimspiel', folder: '/home/demo/Bilder/2026-11-21 FC Wettingen U17', count: 24, team: 0 },
];

export function emptyState() {
  return {
    next: { shoot: 1, image: 1, face: 1, person: 1, keyword: 1, job: 1 },
    shoots: [],
    images: [],
    faces: [],
    persons: [],
    keywords: [],
    imageKeywords: [],
    suggestions: [],
    jobs: [],
    catalogs: [],
    settings: defaultSettings(),
    licenses: defaultLicenses(),
    log: '',
    styles: 0,
    diagnostics: null,
  };
}

export function defaultSettings() {
  return {
    version: 3,
    denoise: { mode: 'lightroom', max_iso_without: 1600 },
    develop: {
      profile: 'Fussball Flutlicht',
      punch: 0.6,
      bottom_fade: true,
      bottom_fade_strength: 1,
      auto_straighten: true,
      auto_crop: false,
      write_masks: true,
      shoot_consistency: 0.6,
      ai_masks: false,
    },
    culling: { reject_rating: 1, keep_ratio: 0.35, blur_threshold: 0.4 },
    keywords: { write_face_regions: true, people_root: 'Personen', team_root: 'Teams' },
    ignored_shirt_words: ['Raiffeisen', 'Migros'],
    face_backend: 'auto',
  };
}

function defaultLicenses() {
  return [
    { name: 'Gesichtserkennung (buffalo_l)', license: 'Nur nichtkommerzielle Forschung', commercial_ok: false },
    { name: 'YuNet Gesichtsdetektor', license: 'MIT', commercial_ok: true },
    { name: 'Stichwortsuche (CLIP ViT-B/32)', license: 'MIT', commercial_ok: true },
  ];
}

export const THEMES = {
  Fussball: ['Tor', 'Jubel', 'Zweikampf', 'Kopfball', 'Trainer'],
  Volleyball: ['Block', 'Angriff', 'Aufschlag', 'Jubel'],
  Publikum: ['Fans', 'Fahnen'],
};

// Adds the pictures of one shoot, each with one to three detected faces.
export function addImages(state, shoot, count) {
  const images = [];
  for (let i = 0; i < count; i++) {
    const image = {
      id: state.next.image++,
      shoot_id: shoot.id,
      filename: `IMG_${String(4000 + shoot.id * 100 + i).padStart(4, '0')}.${i % 3 === 0 ? 'JPG' : 'CR3'}`,
      others: [],
      people_check: [],
    };
    state.images.push(image);
    images.push(image);
  }
  return images;
}

export function addFaces(state, image, n, personIds, clusterBase) {
  for (let k = 0; k < n; k++) {
    const personId = personIds[k] ?? null;
    state.faces.push({
      id: state.next.face++,
      image_id: image.id,
      shoot_id: image.shoot_id,
      person_id: personId,
      cluster_id: clusterBase === null ? null : clusterBase + k,
      ignored: false,
      bbox: [0.2 + 0.25 * k, 0.2, 0.38 + 0.25 * k, 0.48],
    });
  }
}

export function seedState() {
  const state = emptyState();
  for (const [name, number, team] of PERSONS) {
    state.persons.push({ id: state.next.person++, name, number, team });
  }
  const personsOf = (team) => state.persons.filter((p) => p.team === TEAMS[team]).map((p) => p.id);
  const now = Math.floor(Date.now() / 1000);

  // Oldest shoot first, so that the list (newest first) ends with it.
  for (const [index, seeded] of [...SHOOTS].reverse().entries()) {
    const shoot = {
      id: state.next.shoot++,
      name: seeded.name,
      folder: seeded.folder,
      settings: JSON.stringify({ teams: [TEAMS[seeded.team]] }),
      created: now - (SHOOTS.length - index) * 86400,
      job_id: null,
    };
    state.shoots.unshift(shoot);
    const images = addImages(state, shoot, seeded.count);
    shoot.cover = images[0].id;
    const team = personsOf(seeded.team);
    images.forEach((image, i) => {
      const n = 1 + (i % 3);
      // Every second picture is named; the others form unnamed groups to name.
      const named = i % 2 === 0 ? [team[i % team.length], team[(i + 1) % team.length]].slice(0, n) : [];
      addFaces(state, image, n, named, i % 2 === 0 ? null : 100 * shoot.id + (i % 4));
    });
    if (seeded.count > 4) {
      const face = state.faces.find((f) => f.image_id === images[2].id);
      const a = state.persons.find((p) => p.id === face.person_id);
      const b = state.persons.find((p) => p.id !== a.id && p.team === a.team);
      images[2].people_check.push({
        face_id: face.id,
        face_person: a.name,
        face_person_id: a.id,
        shirt_person: b.name,
        shirt_person_id: b.id,
        shirt: ['number', 'name'],
        chosen: null,
      });
      images[4].others.push({ person_id: team[2], via: 'number' });
    }
    // The named faces form one named group per person; the conflict's face stays on its own.
    const conflictFaces = new Set(images.flatMap((img) => img.people_check.map((c) => c.face_id)));
    state.faces
      .filter((f) => f.shoot_id === shoot.id && f.person_id !== null && !conflictFaces.has(f.id))
      .forEach((f) => (f.cluster_id = 100 * shoot.id + 50 + team.indexOf(f.person_id)));
    const job = {
      id: state.next.job++,
      kind: 'people',
      status: seeded.failed ? 'failed' : 'done',
      progress: seeded.failed ? 3 : seeded.count,
      total: seeded.count,
      message: seeded.failed ? 'Gesichter erkennen' : `${seeded.count} Bilder erkannt`,
      error: seeded.failed
        ? 'Gesichtserkennung abgebrochen: Modell konnte nicht geladen werden\nTraceback (most recent call last):\n  File "pipeline.py", line 88'
        : null,
      shoot_id: shoot.id,
      updated_at: shoot.created,
    };
    state.jobs.unshift(job);
    shoot.job_id = job.id;
  }

  for (const [name, prompt] of [
    ['Jubel', 'Spieler jubeln nach einem Punkt oder Tor'],
    ['Zweikampf', 'zwei Spieler kämpfen um den Ball'],
    ['Trainer', ''],
  ]) {
    state.keywords.push({ id: state.next.keyword++, name, prompt });
  }
  const fussball = state.images.filter((img) => img.shoot_id === state.shoots[2].id);
  fussball.slice(0, 5).forEach((img) => state.imageKeywords.push({ image_id: img.id, keyword_id: 1, state: 'confirmed' }));
  fussball.slice(3, 7).forEach((img) => state.imageKeywords.push({ image_id: img.id, keyword_id: 2, state: 'manual' }));
  fussball.slice(8, 12).forEach((img) => state.suggestions.push({ image_id: img.id, keyword_id: 1 }));

  state.catalogs = ['/home/demo/Lightroom/Sport 2026/Sport 2026.lrcat'];
  state.log = '[bereit] Demo-Backend läuft\nINFO  server: 3 Shoots geladen\n';
  state.styles = 2;
  return state;
}
