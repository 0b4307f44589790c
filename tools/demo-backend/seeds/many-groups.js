// A shoot for the benchmarks whose faces form many unnamed groups: N groups of one to four
// faces each (the largest first, as the backend lists them), spread over the shoot's pictures.
import { addImages } from '../seed.js';

export function addManyGroups(state, { groups = 5000, name = `Viele Gruppen (${groups})` } = {}) {
  const shoot = {
    id: state.next.shoot++,
    name,
    folder: `/home/demo/Bilder/Gruppen ${groups}`,
    settings: JSON.stringify({ teams: [] }),
    created: Math.floor(Date.now() / 1000),
    job_id: null,
  };
  state.shoots.unshift(shoot);
  const images = addImages(state, shoot, Math.max(1, Math.ceil(groups / 2)));
  shoot.cover = images[0]?.id ?? null;
  let slot = 0;
  for (let g = 0; g < groups; g++) {
    const size = 1 + (g % 4);
    for (let k = 0; k < size; k++) {
      const image = images[slot++ % images.length];
      state.faces.push({
        id: state.next.face++,
        image_id: image.id,
        shoot_id: shoot.id,
        person_id: null,
        cluster_id: 100000 * shoot.id + g,
        ignored: false,
        bbox: [0.1 + 0.2 * (k % 4), 0.2, 0.28 + 0.2 * (k % 4), 0.48],
      });
    }
  }
  return shoot;
}
