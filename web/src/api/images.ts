// The addresses of the backend's pictures, set as the sources of image elements; the web view
// loads them itself. Every id goes through `apiPath`.
import { apiPath, type PathValue } from './path';
import { apiClient } from './request';

export const thumbUrl = (imageId: PathValue) => apiClient.img(apiPath`/api/images/${imageId}/thumb`);

export const previewUrl = (imageId: PathValue) => apiClient.img(apiPath`/api/images/${imageId}/preview`);

export const faceCropUrl = (faceId: PathValue) => apiClient.img(apiPath`/api/faces/${faceId}/crop`);

// A person's face; `version` makes the web view fetch it anew after a change.
export const personFaceUrl = (personId: PathValue, version?: number) =>
  apiClient.img(version === undefined ? apiPath`/api/persons/${personId}/face` : apiPath`/api/persons/${personId}/face?v=${version}`);
