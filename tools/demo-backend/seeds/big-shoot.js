// A large shoot for the benchmarks: N pictures with names, unnamed faces, keywords and a few
// shirt conflicts, spread so that every filter of the shoot page has something to show.
import { addFaces, addImages } from '../seed.js';

export function addBigShoot(state, { count = 10000, name = `Grosser Shoot (${count} Bilder)` } = {}) {
  const shoot = {
    id: state.next.shoot++,
    name,
    folder: `/home/demo/Bilder/Gross ${count}`,
    settings: JSON.stringify({ teams: [] }),
    created: Math.floor(Date.now() / 1000),
    job_id: null,
  };
  state.shoots.unshift(shoot);
  const images = addImages(state, shoot, count);
  shoot.cover = images[0]?.id ?? null;
  const persons = state.persons.map((p) => p.id);
  const keywordIds = state.keywords.map((k) => k.id);
  images.forEach((image, i) => {
    const faces = i % 5 === 4 ? 0 : 1 + (i % 3);
    const named = persons.length > 0 && i % 3 !== 2 ? [persons[i % persons.length]] : [];
    addFaces(state, image, faces, faces > 0 ? named : [], faces > 0 ? 10000 * shoot.id + (i % 40) : null);
    if (keywordIds.length > 0 && i % 4 === 0) {
      state.imageKeywords.push({ image_id: image.id, keyword_id: keywordIds[i % keywordIds.length], state: 'manual' });
    }
    if (i % 97 === 5 && faces > 0 && named.length > 0 && persons.length > 1) {
      const face = state.faces[state.faces.length - faces];
      const other = persons[(i + 1) % persons.length];
      image.people_check.push({
        face_id: face.id,
        face_person: state.persons.find((p) => p.id === named[0]).name,
        face_person_id: named[0],
        shirt_person: state.persons.find((p) => p.id === other).name,
        shirt_person_id: other,
        shirt: ['number'],
        chosen: null,
      });
    }
  });
  state.jobs.unshift({
    id: state.next.job++,
    kind: 'people',
    status: 'done',
    progress: count,
    total: count,
    message: `${count} Bilder erkannt`,
    error: null,
    shoot_id: shoot.id,
    updated_at: shoot.created,
  });
  shoot.job_id = state.jobs[0].id;
  return shoot;
}
